// What the command palette lists of the reports: every report of the catalogue.
import type { PaletteSource } from '@/core/palette/entries';
import { REPORT_CATALOGUE } from './catalogue';
import { PALETTE_SUBTITLE } from './strings';

export const PALETTE: PaletteSource = ({ can }) =>
  can('reports.view')
    ? REPORT_CATALOGUE.map((report) => ({ title: report.title, subtitle: PALETTE_SUBTITLE + report.category, path: report.link }))
    : [];
