// What the command palette lists of the settings: the sections marked for it.
import type { PaletteSource } from '@/core/palette/entries';
import { SETTINGS_SECTIONS } from './sections';
import { PALETTE_SUBTITLE } from './strings';

export const PALETTE: PaletteSource = ({ can }) =>
  can('settings.view')
    ? SETTINGS_SECTIONS.filter((section) => section.inPalette).map((section) => ({
        title: section.label,
        subtitle: PALETTE_SUBTITLE,
        path: `/settings/${section.key}`,
      }))
    : [];
