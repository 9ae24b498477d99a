// Texts of the self-update banner and the update-required notice.

// Also the banner text, followed by the version in parentheses.
export const UPDATE_BANNER_LABEL_AR = 'يتوفر إصدار جديد من قلمور';
export const FINISH_CURRENT_WORK_AR = 'أنهِ العملية الحالية أولاً';
export const UPDATE_NOW_AR = 'حدّث الآن';
// Followed by the download page address.
export const DOWNLOAD_FROM_AR = 'نزّل من';
export const HIDE_REMINDER_AR = 'إخفاء التذكير';
export const HIDE_REMINDER_TITLE_AR = 'إخفاء حتى تشغيل التطبيق مرة أخرى';
export const DOWNLOAD_NEW_VERSION_AR = 'نزّل النسخة الجديدة';

export const installFailedAr = (address: string): string => `تعذّر تثبيت التحديث. حاول مرة أخرى، أو نزّل أحدث نسخة من ${address}.`;
export const noUpdateAr = (address: string): string => `لا يتوفر تحديث تلقائي الآن. نزّل أحدث نسخة من ${address} وثبّتها فوق النسخة الحالية.`;
export const checkFailedAr = (address: string): string =>
  `تعذّر التحقق من التحديث الآن. تأكد من اتصالك بالإنترنت ثم حاول مرة أخرى، أو نزّل أحدث نسخة من ${address}.`;

export const UPDATE_REQUIRED_TITLE_AR = 'يلزم تحديث قلمور للمتابعة';
export const UPDATE_REQUIRED_BODY_AR =
  'هذه النسخة لم تعد مدعومة. التحديث قصير وبياناتك محفوظة في حسابك ولا يتأثر منها شيء، وسيُغلق التطبيق مؤقتاً أثناء التثبيت.';
// "نسختك {current} · المطلوب {minimum} أو أحدث", with the versions set left to right.
export const YOUR_VERSION_AR = 'نسختك';
export const REQUIRED_VERSION_AR = 'المطلوب';
export const OR_NEWER_AR = 'أو أحدث';
export const UPDATE_AFTER_WORK_AR = 'يلزم تحديث بعد إنهاء هذه العملية';
