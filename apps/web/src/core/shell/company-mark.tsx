import type { MeCompany } from '@/core/api/me';
import { companyMark } from './shell-rules';

export function CompanyMark({ company, size = 'md' }: { company: MeCompany; size?: 'sm' | 'md' }) {
  const mark = companyMark(company);
  const box = size === 'sm' ? 'size-8 text-sm' : 'size-10 text-base';
  if ('logo' in mark) {
    return <img src={mark.logo} alt="" referrerPolicy="no-referrer" className={`${box} shrink-0 rounded-lg object-contain`} />;
  }
  return (
    <span
      aria-hidden="true"
      className={`${box} grid shrink-0 place-items-center rounded-lg bg-brand-700 font-bold text-white dark:bg-brand-500 dark:text-zinc-950`}
    >
      {mark.letter}
    </span>
  );
}
