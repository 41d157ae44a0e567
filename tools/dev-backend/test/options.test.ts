import { describe, expect, it } from 'vitest';
import { parseCommandLine } from '../src/options';

describe('parseCommandLine', () => {
  it.each([
    ['nothing', [], {}, { logRequests: true }],
    ['flags', ['--port', '9443', '--control', '--control-port=9444', '--quiet'], {}, { port: 9443, control: true, controlPort: 9444, logRequests: false }],
    ['the environment', [], { DEV_BACKEND_PORT: '7443', DEV_BACKEND_CONTROL: '1', DEV_BACKEND_OPERATOR_PASSWORD: 'pw' }, { port: 7443, control: true, operatorPassword: 'pw', logRequests: true }],
    ['flags over the environment', ['--port', '0'], { DEV_BACKEND_PORT: '7443' }, { port: 0, logRequests: true }],
    ['a control switch that is off', [], { DEV_BACKEND_CONTROL: '0' }, { control: false, logRequests: true }],
  ])('reads %s', (_name, argv, env, options) => {
    expect(parseCommandLine(argv, env)).toEqual({ ok: true, options, help: false });
  });

  it.each([
    [['--port'], {}, /--port must be a port number/],
    [['--port', '70000'], {}, /--port must be a port number/],
    [['--port', 'abc'], {}, /--port must be a port number/],
    [[], { DEV_BACKEND_CONTROL_PORT: '-1' }, /DEV_BACKEND_CONTROL_PORT must be a port number/],
    [['--verbose'], {}, /unknown option --verbose/],
    [['--certs'], {}, /--certs needs a folder/],
  ])('refuses %j %j', (argv, env, message) => {
    const parsed = parseCommandLine(argv, env);
    expect(parsed.ok).toBe(false);
    if (!parsed.ok) expect(parsed.error).toMatch(message);
  });
});
