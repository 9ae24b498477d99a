// The page test mount of the sales pages, shared with the settings pages' tests.
export * from './company-page';
