export { CommandPalette, type CommandPaletteProps } from './command-palette';
export { PaletteProvider, usePalette, usePaletteShortcut, type PaletteControls } from './palette-provider';
export {
  listSearchEntries,
  NAVIGATION_PALETTE,
  paletteEntries,
  paletteScore,
  rankPalette,
  PALETTE_LOCAL_LIMIT,
  QUICK_CREATE_PALETTE,
  type PaletteAccess,
  type PaletteEntry,
  type PaletteEntryKind,
  type PaletteItem,
  type PaletteSource,
} from './entries';
export { PALETTE_PLACEHOLDER } from './strings';
