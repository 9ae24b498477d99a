// Field rules of the sign-in form. Pure.
import { SIGN_IN } from './strings';

export type SignInField = 'email' | 'password';

/** One "@" with a non-blank part on each side and a dot in the domain (the value trimmed). */
export function isEmailShaped(value: string): boolean {
  const parts = value.trim().split('@');
  if (parts.length !== 2) return false;
  const [local, domain] = parts as [string, string];
  return local.trim() !== '' && domain.trim() !== '' && domain.includes('.');
}

export type EmailProblem = 'required' | 'invalid' | null;

export function emailProblem(value: string): EmailProblem {
  if (value.trim() === '') return 'required';
  return isEmailShaped(value) ? null : 'invalid';
}

export function passwordProblem(value: string): string | null {
  return value === '' ? SIGN_IN.passwordRequired : null;
}
