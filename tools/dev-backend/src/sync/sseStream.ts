import type { ServerResponse } from 'node:http';

/**
 * One server-sent event stream. Events are written as single "data:" frames carrying JSON with
 * their `type`; the opening event is a named "hello" frame. Keep-alive comments keep idle
 * connections (and the proxies between) from timing the stream out.
 */
export class SseStream {
  private closed = false;
  private stalled = false;
  private readonly keepAlive: NodeJS.Timeout;
  private readonly closeListeners: Array<() => void> = [];

  constructor(
    private readonly res: ServerResponse,
    keepAliveMs: number,
  ) {
    res.writeHead(200, {
      'Content-Type': 'text/event-stream; charset=utf-8',
      'Cache-Control': 'no-cache, no-transform',
      Connection: 'keep-alive',
      'X-Accel-Buffering': 'no',
    });
    res.flushHeaders();
    this.keepAlive = setInterval(() => this.write(': keep-alive\n\n'), keepAliveMs);
    res.on('close', () => this.finish());
  }

  get isOpen(): boolean {
    return !this.closed;
  }

  sendNamed(name: string, data: unknown): void {
    this.write(`event: ${name}\ndata: ${JSON.stringify(data)}\n\n`);
  }

  send(event: { type: string } & Record<string, unknown>): void {
    this.write(`data: ${JSON.stringify(event)}\n\n`);
  }

  onClose(listener: () => void): void {
    if (this.closed) listener();
    else this.closeListeners.push(listener);
  }

  /**
   * Stops writing anything, keep-alives included, while the connection stays open: what a peer
   * sees of a dead uplink or a hung server.
   */
  stall(): void {
    this.stalled = true;
  }

  /** Ends the stream normally. */
  end(): void {
    if (this.closed) return;
    this.res.end();
    this.finish();
  }

  private write(text: string): void {
    if (!this.closed && !this.stalled) this.res.write(text);
  }

  private finish(): void {
    if (this.closed) return;
    this.closed = true;
    clearInterval(this.keepAlive);
    for (const listener of this.closeListeners.splice(0)) listener();
  }
}
