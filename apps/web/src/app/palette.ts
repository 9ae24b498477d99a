// The command palette's local list: navigation first, then what the features
// add, the quick-create entries last. The order is the ranking's tie-break.
import { NAVIGATION_PALETTE, QUICK_CREATE_PALETTE, type PaletteSource } from '@/core/palette';
import { PALETTE as REPORTS } from '@/reports/palette';
import { PALETTE as SETTINGS } from '@/settings/palette';

export const PALETTE_SOURCES: readonly PaletteSource[] = [NAVIGATION_PALETTE, REPORTS, SETTINGS, QUICK_CREATE_PALETTE];
