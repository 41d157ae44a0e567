/**
 * One timer per toast, able to pause and resume around an unmount and remount of its owner (as
 * React's strict mode does), so no toast is left on screen for ever.
 */
export function createToastTimers(onExpire: (id: string) => void) {
  const deadlines = new Map<string, number>();
  const running = new Map<string, ReturnType<typeof setTimeout>>();
  let active = false;

  function start(id: string, deadline: number): void {
    const timer = setTimeout(() => {
      running.delete(id);
      deadlines.delete(id);
      onExpire(id);
    }, Math.max(0, deadline - Date.now()));
    running.set(id, timer);
  }

  return {
    arm(id: string, lifetimeMs: number): void {
      const deadline = Date.now() + lifetimeMs;
      deadlines.set(id, deadline);
      if (active) start(id, deadline);
    },
    cancel(id: string): void {
      clearTimeout(running.get(id));
      running.delete(id);
      deadlines.delete(id);
    },
    /** Starts every armed timer; toasts pushed before the owner mounted start now. */
    resume(): void {
      active = true;
      for (const [id, deadline] of deadlines) if (!running.has(id)) start(id, deadline);
    },
    /** Stops every timer, remembering the deadlines. */
    pause(): void {
      active = false;
      for (const timer of running.values()) clearTimeout(timer);
      running.clear();
    },
  };
}
