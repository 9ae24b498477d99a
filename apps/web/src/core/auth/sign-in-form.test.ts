import { describe, expect, it } from 'vitest';
import { emailProblem, passwordProblem } from './sign-in-form';
import { SIGN_IN } from './strings';

describe('sign-in fields', () => {
  it.each([
    ['', 'required'],
    ['   ', 'required'],
    ['owner@alnoor.example', null],
    ['  owner@alnoor.example  ', null],
    ['owner@alnoor', 'invalid'],
    ['owneralnoor.example', 'invalid'],
    ['a@b@c.d', 'invalid'],
    ['@alnoor.example', 'invalid'],
    [' @alnoor.example', 'invalid'],
    ['owner@ ', 'invalid'],
    ['مالك@النور.شركة', null],
  ])('e-mail %j: %s', (value, want) => {
    expect(emailProblem(value)).toBe(want);
  });

  it.each([
    ['', SIGN_IN.passwordRequired],
    [' ', null],
    ['secret', null],
  ])('password %j', (value, want) => {
    expect(passwordProblem(value)).toBe(want);
  });
});
