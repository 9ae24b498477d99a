import { describe, expect, it } from 'vitest';
import { ApiError, apiErrorFromAnswer, defaultTextForStatus, errorText } from './api-error';
import { SERVER_TEXT_AR, STATUS_TEXT_AR, UNEXPECTED_TEXT_AR } from './strings';

describe('defaultTextForStatus', () => {
  it.each([
    [0, STATUS_TEXT_AR[0]],
    [401, STATUS_TEXT_AR[401]],
    [403, STATUS_TEXT_AR[403]],
    [404, STATUS_TEXT_AR[404]],
    [409, STATUS_TEXT_AR[409]],
    [415, STATUS_TEXT_AR[415]],
    [422, STATUS_TEXT_AR[422]],
    [429, STATUS_TEXT_AR[429]],
    [500, SERVER_TEXT_AR],
    [504, SERVER_TEXT_AR],
    [400, UNEXPECTED_TEXT_AR],
    [410, UNEXPECTED_TEXT_AR],
  ])('status %i', (status, want) => {
    expect(defaultTextForStatus(status)).toBe(want);
  });
});

describe('apiErrorFromAnswer', () => {
  it.each([
    ['title first', { title: 'Conflict', detail_ar: 'نص' }, 'Conflict', 'نص'],
    ['detail_ar as message', { detail_ar: 'نص' }, 'نص', 'نص'],
    ['nothing given', {}, 'HTTP 409', STATUS_TEXT_AR[409]],
    ['blank texts count as absent', { title: ' ', detail_ar: '' }, 'HTTP 409', STATUS_TEXT_AR[409]],
    ['a body that is not an object', 'oops', 'HTTP 409', STATUS_TEXT_AR[409]],
  ])('%s', (_label, body, message, detailAr) => {
    const e = apiErrorFromAnswer(409, body);
    expect(e).toBeInstanceOf(ApiError);
    expect(e).toMatchObject({ name: 'ApiError', status: 409, message, detailAr });
  });

  it.each([
    [
      'an array becomes a map, first entry per path',
      [
        { path: 'lines[0].quantity', message: 'must be positive' },
        { path: 'date', message: 'التاريخ مطلوب' },
        { path: 'date', message: 'second' },
      ],
      { 'lines[0].quantity': 'must be positive', date: 'التاريخ مطلوب' },
    ],
    ['an object is taken unchanged', { name: 'الاسم مطلوب' }, { name: 'الاسم مطلوب' }],
    ['absent', undefined, {}],
  ])('fields: %s', (_label, fields, want) => {
    expect(apiErrorFromAnswer(422, { fields }).fields).toEqual(want);
  });

  it('takes the request id from the body, else from the header', () => {
    expect(apiErrorFromAnswer(500, { request_id: 'body-id' }, 'head-id').requestId).toBe('body-id');
    expect(apiErrorFromAnswer(500, {}, 'head-id').requestId).toBe('head-id');
    expect(apiErrorFromAnswer(500, {}, null).requestId).toBeUndefined();
  });

  it('keeps the extra fields only in their own types', () => {
    const e = apiErrorFromAnswer(409, {
      code: 'business_rule',
      reason: 'closed_period',
      can_switch: true,
      blockers: [{ code: 'open_shift' }],
      available: 2,
      required: '5',
      pending_pos_sessions: 'none',
      retry_after_seconds: 420,
    });
    expect(e).toMatchObject({ code: 'business_rule', reason: 'closed_period', canSwitch: true, available: 2, retryAfterSeconds: 420 });
    expect(e.blockers).toEqual([{ code: 'open_shift' }]);
    expect(e.required).toBeUndefined();
    expect(e.pendingPosSessions).toBeUndefined();
  });
});

it('errorText gives detailAr, or the unexpected text for anything else', () => {
  expect(errorText(apiErrorFromAnswer(404, {}))).toBe(STATUS_TEXT_AR[404]);
  expect(errorText(new Error('boom'))).toBe(UNEXPECTED_TEXT_AR);
  expect(errorText('text')).toBe(UNEXPECTED_TEXT_AR);
});
