export const BANNERS_REGION_AR = 'التنبيهات';
