export { ConfirmProvider } from './ConfirmProvider';
export { confirmDialogStyles, FALLBACK_CONFIRM_DIALOG_STYLES } from './confirmDialogStyles';
export type { ConfirmButtonStyles, ConfirmDialogStyles } from './confirmDialogStyles';
export type { ConfirmFunction, ConfirmOptions } from './confirmTypes';
