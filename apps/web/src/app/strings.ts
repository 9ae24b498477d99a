export const PRODUCT_NAME_AR = 'قلمور';
export const LOADING_AR = 'جارٍ التحميل…';
