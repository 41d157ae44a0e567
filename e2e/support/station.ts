import { spawn, type ChildProcess } from 'node:child_process';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { Capabilities, WebDriver } from 'selenium-webdriver';
import { Executor, HttpClient } from 'selenium-webdriver/http/index.js';
import { artifactsDir, hostBinary } from './paths.ts';
import { exited, freePort, killProcessGroup, OutputLog, startSessionBus, stopProcessGroup, waitFor } from './processes.ts';

export interface StationOptions {
  /** Arguments of the host's own start (after the automation flag). */
  args?: string[];
  /** Host binary to drive; defaults to the build's. */
  binary?: string;
  /** Reuse the files of an earlier station (a restart); that folder is then kept on stop. */
  home?: string;
}

/** The environment of a station living in `home`: its HOME, its XDG directories, this display. */
export function stationEnvironment(home: string): NodeJS.ProcessEnv {
  return {
    PATH: process.env.PATH,
    DISPLAY: process.env.DISPLAY,
    XAUTHORITY: process.env.XAUTHORITY,
    HOME: home,
    XDG_DATA_HOME: path.join(home, 'data'),
    XDG_CONFIG_HOME: path.join(home, 'config'),
    XDG_CACHE_HOME: path.join(home, 'cache'),
    XDG_STATE_HOME: path.join(home, 'state'),
    XDG_RUNTIME_DIR: path.join(home, 'run'),
    NO_AT_BRIDGE: '1',
    LANG: 'C.UTF-8',
  };
}

/**
 * One station under test: the real host binary driven through WebKitWebDriver,
 * with its own HOME, XDG directories and D-Bus session bus, so stations never
 * see each other's files or single-instance guard.
 */
export class Station {
  private constructor(
    readonly driver: WebDriver,
    readonly home: string,
    readonly env: NodeJS.ProcessEnv,
    readonly binary: string,
    private readonly driverProcess: ChildProcess,
    private readonly output: OutputLog,
    private readonly errors: OutputLog,
    private readonly stopBus: () => void,
    private readonly ownsHome: boolean,
  ) {}

  static async start(options: StationOptions = {}): Promise<Station> {
    const home = options.home ?? (await fs.mkdtemp(path.join(os.tmpdir(), 'station-')));
    const baseEnv = stationEnvironment(home);
    await fs.mkdir(baseEnv.XDG_RUNTIME_DIR!, { recursive: true, mode: 0o700 });
    const bus = await startSessionBus(baseEnv);
    const env = { ...baseEnv, DBUS_SESSION_BUS_ADDRESS: bus.address };
    const binary = options.binary ?? hostBinary;

    const port = await freePort();
    // Its own process group: the driver and the host it launches are stopped together.
    const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
      env,
      stdio: ['ignore', 'pipe', 'pipe'],
      detached: true,
    });
    const output = new OutputLog(driverProcess, 'stdout');
    const errors = new OutputLog(driverProcess, 'stderr');
    const server = `http://127.0.0.1:${port}`;
    await waitFor('WebKitWebDriver', async () => (await fetch(`${server}/status`)).ok, 15_000);

    // No browserName: WebKitWebDriver then launches exactly the binary named here.
    const capabilities = new Capabilities({
      'webkitgtk:browserOptions': { binary, args: ['--automation', ...(options.args ?? [])] },
    });
    const driver = await WebDriver.createSession(new Executor(new HttpClient(server)), capabilities);
    const station = new Station(driver, home, env, binary, driverProcess, output, errors, bus.stop, !options.home);
    await waitFor('the shell page', async () => (await driver.getCurrentUrl()).startsWith('app://localhost/'));
    return station;
  }

  /** The WebKitWebDriver process the host runs under: the root of the station's process tree. */
  get driverPid(): number {
    return this.driverProcess.pid!;
  }

  /** Lines the host wrote to standard output (the web view's log, among others). */
  get stdoutLines(): string[] {
    return this.output.lines();
  }

  get stderrText(): string {
    return this.errors.all;
  }

  /** Calls the host from the page; resolves with {ok, value} or {ok: false, error}. */
  async invoke(command: string, args: Record<string, unknown> = {}): Promise<{ ok: boolean; value?: unknown; error?: unknown }> {
    return this.driver.executeAsyncScript(
      `const [command, args, done] = arguments;
       window.__DESKHOST__.invoke(command, args).then(
         (value) => done({ ok: true, value }),
         (error) => done({ ok: false, error: error instanceof Error ? 'Error: ' + error.message : error }));`,
      command,
      args,
    );
  }

  /** Starts the same binary again, as a person double-clicking a link would, and waits for it to end. */
  async launchAgain(args: string[]): Promise<{ code: number | null; stdout: string; stderr: string }> {
    const child = spawn(this.binary, args, { env: this.env, stdio: ['ignore', 'pipe', 'pipe'] });
    const out = new OutputLog(child, 'stdout');
    const err = new OutputLog(child, 'stderr');
    const timer = setTimeout(() => child.kill('SIGKILL'), 20_000);
    const code = await exited(child);
    clearTimeout(timer);
    return { code, stdout: out.all, stderr: err.all };
  }

  async screenshot(name: string): Promise<void> {
    await fs.mkdir(artifactsDir, { recursive: true });
    const png = await this.driver.takeScreenshot();
    await fs.writeFile(path.join(artifactsDir, `${name}.png`), png, 'base64');
  }

  /** Stops the station but keeps its files, for a restart with `Station.start({ home })`. */
  async stopKeepingFiles(): Promise<string> {
    await this.shutdown();
    return this.home;
  }

  /**
   * Kills the host and its driver at once (SIGKILL, no chance to flush or close anything), as a
   * power cut or a crash would, and keeps the files for a restart with `Station.start({ home })`.
   */
  async killKeepingFiles(): Promise<string> {
    await killProcessGroup(this.driverProcess);
    this.stopBus();
    await this.keepLog();
    return this.home;
  }

  async stop(): Promise<void> {
    await this.shutdown();
    if (this.ownsHome) await fs.rm(this.home, { recursive: true, force: true, maxRetries: 5 });
  }

  private async shutdown(): Promise<void> {
    try {
      await this.driver.quit();
    } catch {
      // The window may already be gone; the driver process is stopped below.
    }
    // A host that did not close with the session (a quit that failed under load) would live on
    // beside later stations and keep writing into this station's files: the whole group goes.
    await stopProcessGroup(this.driverProcess);
    this.stopBus();
    await this.keepLog();
  }

  /** The host's output (through the driver) as an artefact, for a failure that needs it. */
  private async keepLog(): Promise<void> {
    const folder = path.join(artifactsDir, 'station-logs');
    await fs.mkdir(folder, { recursive: true });
    const name = `${new Date().toISOString().replace(/[:.]/g, '-')}-${path.basename(this.home)}.log`;
    await fs.writeFile(path.join(folder, name), `${this.output.all}\n--- stderr ---\n${this.errors.all}`);
  }
}
