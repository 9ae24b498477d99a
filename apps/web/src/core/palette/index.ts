export { CommandPalette, type CommandPaletteProps } from './command-palette';
export { PaletteProvider, usePalette, usePaletteShortcut, type PaletteControls } from './palette-provider';
export {
  listSearchEntries,
  paletteEntries,
  paletteScore,
  rankPalette,
  PALETTE_LOCAL_LIMIT,
  type PaletteAccess,
  type PaletteEntry,
  type PaletteEntryKind,
} from './entries';
export { PALETTE_PLACEHOLDER } from './strings';
