// Button looks for links of the page kit.
import { buttonClass } from '@/core/kit/button-styles';

export const PRIMARY_LINK = buttonClass({ variant: 'primary' });
export const OUTLINE_LINK = buttonClass({ variant: 'outline' });
