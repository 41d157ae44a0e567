/** How the development back end is started. Every member has a default. */
export interface DevBackendOptions {
  /** Port of the tenant's HTTPS listener on 127.0.0.1; 0 picks a free one. Default 8443. */
  port?: number;
  /** Start the test control API. Default false. */
  control?: boolean;
  /** Port of the control API (plain HTTP on 127.0.0.1); 0 picks a free one. Default 8444. */
  controlPort?: number;
  /** Folder of the test CA and server certificate; created by scripts/make-certs.sh when missing. */
  certDir?: string;
  /** Folder of the built sample micro-frontends. Default samples/dist. */
  samplesDir?: string;
  /** Password of the demo operators; drawn at start when not given. */
  operatorPassword?: string;
  /** Lifetime of device tokens in seconds. Default 3600. */
  deviceTokenTtlSec?: number;
  /** Lifetime of operator tokens in seconds. Default 28800 (a shift). */
  operatorTokenTtlSec?: number;
  /** Lifetime of pairing codes and payload tokens. Default 5 minutes. */
  pairingCodeTtlMs?: number;
  /** Wrong pairing attempts before a client is locked out. Default 5. */
  pairingMaxWrongAttempts?: number;
  /** How long a locked-out client waits. Default 60 s. */
  pairingLockoutMs?: number;
  /** Interval of keep-alive comments on event streams. Default 15 s. */
  sseKeepAliveMs?: number;
  /** Receives log lines. Default: nothing is logged. */
  log?: (line: string) => void;
  /** Log one line per answered request. Default false. */
  logRequests?: boolean;
  /** Also serve the functional runtime's benchmark domains and screens (config/benchDomains.ts). Default false. */
  bench?: boolean;
}

export const DEFAULT_PORT = 8443;
export const DEFAULT_CONTROL_PORT = 8444;

export type ParsedCommandLine = { ok: true; options: DevBackendOptions; help: boolean } | { ok: false; error: string };

export const USAGE = `Usage: npx tsx tools/dev-backend/src/cli.ts [options]

  --port N            HTTPS port of the tenant (env DEV_BACKEND_PORT, default ${DEFAULT_PORT})
  --control           start the test control API (env DEV_BACKEND_CONTROL=1)
  --control-port N    port of the control API (env DEV_BACKEND_CONTROL_PORT, default ${DEFAULT_CONTROL_PORT})
  --certs DIR         certificate folder (env DEV_BACKEND_CERT_DIR, default tools/dev-backend/.certs)
  --quiet             do not log every request
  --help              show this text

  Env DEV_BACKEND_OPERATOR_PASSWORD sets the demo operators' password (otherwise drawn at start).`;

/**
 * Reads the command line and the environment; flags win over the environment. Answers an error
 * text for unknown flags and invalid values instead of starting with a surprise.
 */
export function parseCommandLine(argv: string[], env: NodeJS.ProcessEnv): ParsedCommandLine {
  const options: DevBackendOptions = { logRequests: true };
  let help = false;

  const fromEnv: Array<[string | undefined, (value: string) => string | null]> = [
    [env.DEV_BACKEND_PORT, (v) => setPort(options, 'port', v, 'DEV_BACKEND_PORT')],
    [env.DEV_BACKEND_CONTROL_PORT, (v) => setPort(options, 'controlPort', v, 'DEV_BACKEND_CONTROL_PORT')],
    [env.DEV_BACKEND_CONTROL, (v) => ((options.control = v === '1' || v.toLowerCase() === 'true'), null)],
    [env.DEV_BACKEND_CERT_DIR, (v) => ((options.certDir = v), null)],
    [env.DEV_BACKEND_OPERATOR_PASSWORD, (v) => ((options.operatorPassword = v), null)],
  ];
  for (const [value, apply] of fromEnv) {
    if (value === undefined || value === '') continue;
    const error = apply(value);
    if (error) return { ok: false, error };
  }

  for (let i = 0; i < argv.length; i += 1) {
    const arg = argv[i];
    const [flag, inline] = arg.startsWith('--') && arg.includes('=') ? [arg.slice(0, arg.indexOf('=')), arg.slice(arg.indexOf('=') + 1)] : [arg, undefined];
    const value = () => inline ?? argv[++i];
    let error: string | null = null;
    switch (flag) {
      case '--port':
        error = setPort(options, 'port', value(), '--port');
        break;
      case '--control-port':
        error = setPort(options, 'controlPort', value(), '--control-port');
        break;
      case '--control':
        options.control = true;
        break;
      case '--certs': {
        const dir = value();
        if (!dir) error = '--certs needs a folder';
        else options.certDir = dir;
        break;
      }
      case '--quiet':
        options.logRequests = false;
        break;
      case '--help':
      case '-h':
        help = true;
        break;
      default:
        error = `unknown option ${arg}`;
    }
    if (error) return { ok: false, error };
  }
  return { ok: true, options, help };
}

function setPort(options: DevBackendOptions, key: 'port' | 'controlPort', raw: string | undefined, name: string): string | null {
  const port = Number(raw);
  if (raw === undefined || raw.trim() === '' || !Number.isInteger(port) || port < 0 || port > 65535) {
    return `${name} must be a port number from 0 to 65535 (got ${raw === undefined ? 'nothing' : JSON.stringify(raw)})`;
  }
  options[key] = port;
  return null;
}
