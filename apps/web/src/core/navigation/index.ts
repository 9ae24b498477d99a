export * from './catalogue';
export * from './filter';
export * from './initials';
export { NAV_LABELS } from './strings';
export * from './quick-create';
