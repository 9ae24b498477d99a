// Injected into the top frame of the main view before any page script. It gives the page
// one global with invoke(cmd, args): the promise resolves with the command's result or
// rejects with the command's error value exactly as the host sent it (a JSON string or a
// {code, detail} object), which is what the UI's error parsers read.
(() => {
  'use strict';
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.qalamor;
  if (!channel || typeof channel.postMessage !== 'function') return;
  const post = channel.postMessage.bind(channel);

  function invoke(cmd, args) {
    let payload;
    try {
      payload = JSON.stringify({ cmd: String(cmd), args: args === undefined ? null : args });
    } catch (_) {
      return Promise.reject('invalid_payload');
    }
    return post(payload).then((reply) => {
      let envelope;
      try {
        envelope = typeof reply === 'string' ? JSON.parse(reply) : reply;
      } catch (_) {
        throw 'invalid_reply';
      }
      if (envelope && envelope.ok === true) return envelope.value === undefined ? null : envelope.value;
      throw envelope && Object.prototype.hasOwnProperty.call(envelope, 'error') ? envelope.error : 'invalid_reply';
    });
  }

  Object.defineProperty(window, '__QALAMOR_BRIDGE__', {
    value: Object.freeze({ invoke }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
