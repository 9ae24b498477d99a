// Test support: a stand-in for the host's bridge global, answering each
// command from a table. Used only by tests.

export type FakeCommand = (args: object | undefined) => unknown;

export interface FakeHost {
  /** Every call, in order, as [command, args]. */
  calls: Array<[string, object | undefined]>;
  callsOf(cmd: string): Array<object | undefined>;
}

/**
 * Installs a bridge whose commands answer from `commands`: a function's
 * return value resolves, a thrown value rejects unchanged; an unknown command
 * rejects with "unknown_command". Remove it with removeFakeHost().
 */
export function installFakeHost(commands: Record<string, FakeCommand>): FakeHost {
  const calls: FakeHost['calls'] = [];
  window.__QALAMOR_BRIDGE__ = {
    invoke(cmd: string, args?: object) {
      calls.push([cmd, args]);
      const command = commands[cmd];
      if (!command) return Promise.reject(`unknown_command: ${cmd}`);
      try {
        return Promise.resolve(command(args));
      } catch (e) {
        return Promise.reject(e);
      }
    },
  };
  return {
    calls,
    callsOf: (cmd) => calls.filter(([name]) => name === cmd).map(([, args]) => args),
  };
}

export function removeFakeHost(): void {
  delete window.__QALAMOR_BRIDGE__;
}
