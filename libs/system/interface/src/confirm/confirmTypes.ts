export interface ConfirmOptions {
  /** First line is the title, further lines the body. */
  message: string;
  confirmLabel?: string;
  cancelLabel?: string;
  tone?: 'default' | 'danger';
}

/** Asks the operator; resolves true when confirmed, false otherwise. */
export type ConfirmFunction = (options: ConfirmOptions) => Promise<boolean>;
