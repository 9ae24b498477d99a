export * from './description-match';
export * from './enter';
export * from './exact-code';
export * from './line-hint';
export * from './normalise';
export * from './party-chip';
export * from './product';
export * from './rank';
