// Texts of the settings folder outside its pages.

/** A settings section's subtitle in the command palette. */
export const PALETTE_SUBTITLE = 'الإعدادات';
