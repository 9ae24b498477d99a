// Company settings. Loaded together as one module.
export { SettingsPage } from '@/settings/pages/settings-page';
