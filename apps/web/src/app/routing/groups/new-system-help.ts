// The move to the new system: its help page and the gate screens of the company guard. Loaded together as one module.
export { NewSystemHelp } from '@/core/new-system/pages/new-system-help';
export { V2NotEnabled } from '@/core/new-system/pages/v2-not-enabled';
export { V2Unverified } from '@/core/new-system/pages/v2-unverified';
export { ToLiveHandoff } from '@/core/new-system/pages/to-live-handoff';
