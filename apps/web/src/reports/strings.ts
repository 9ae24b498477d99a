// Texts of the reports folder outside its pages.

/** Before a report's category, as its subtitle in the command palette. */
export const PALETTE_SUBTITLE = 'التقارير · ';
