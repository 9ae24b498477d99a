export * from './catalogue';
export * from './rules';
export { ROLE_NAMES, PERMISSION_GROUP_LABELS, RESOURCE_LABELS, ACTION_LABELS } from './strings';
