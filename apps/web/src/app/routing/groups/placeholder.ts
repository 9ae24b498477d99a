// The placeholder pages of the company area. Loaded together as one module.
export { ComingSoon } from '@/core/pages/coming-soon';
export { NotFound } from '@/core/pages/not-found';
