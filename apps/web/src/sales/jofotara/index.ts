// What the settings' JoFotara section takes from the e-invoicing folder: the link state and its
// save, the link form's rules and the folder's texts.
export { useJofotaraState, useSaveJofotara } from './api/jofotara-settings';
export {
  linkDirty,
  linkFormOf,
  linkStatusText,
  needsNewSecret,
  secretPlaceholder,
  secretStateText,
  type LinkForm,
  type LinkState,
} from './logic/link-settings';
export * as JOFOTARA_TEXTS from './strings';
