import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { ConfirmContext } from '../contexts';
import { usePlatform, useThemeOptional } from '../hooks';
import { confirmDialogStyles } from './confirmDialogStyles';
import type { ConfirmFunction, ConfirmOptions } from './confirmTypes';

interface PendingRequest {
  /** A fresh dialog per request, so a newer request never inherits the earlier one's state. */
  id: number;
  options: ConfirmOptions;
  resolve: (answer: boolean) => void;
}

function ConfirmDialog({ request, answer }: { request: ConfirmOptions; answer: (value: boolean) => void }) {
  const { Overlay, View, Text, Button } = usePlatform();
  const styles = confirmDialogStyles(useThemeOptional());
  // The keyboard answers the dialog wherever the focus is: Enter confirms, Escape cancels.
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Enter' && event.key !== 'Escape') return;
      // Enter on one of the dialog's own buttons presses that button.
      if (event.key === 'Enter' && event.target instanceof Element && event.target.closest('[data-confirm-dialog] button')) return;
      event.preventDefault();
      event.stopPropagation();
      answer(event.key === 'Enter');
    };
    document.addEventListener('keydown', onKeyDown, true);
    return () => document.removeEventListener('keydown', onKeyDown, true);
  }, [answer]);
  const [title, ...bodyLines] = request.message.split(/\r?\n/);
  const danger = request.tone === 'danger';
  return (
    <Overlay anchor="viewport" placement="center" backdrop onDismiss={() => answer(false)}>
      <View style={styles.panel} accessibilityRole="alertdialog" aria-modal="true" testID="confirm-dialog" data-confirm-dialog="" data-tone={danger ? 'danger' : 'default'}>
        <View style={styles.lines}>
          <Text style={styles.title} semanticTag="h2">
            {title}
          </Text>
          {bodyLines.map((line, index) => (
            <Text key={index} style={styles.body} semanticTag="p">
              {line}
            </Text>
          ))}
        </View>
        <View style={styles.actions}>
          <Button style={styles.buttons.cancel} onPress={() => answer(false)} testID="confirm-cancel">
            {request.cancelLabel ?? 'Cancelar'}
          </Button>
          <Button style={danger ? styles.buttons.danger : styles.buttons.confirm} onPress={() => answer(true)} testID="confirm-accept">
            {request.confirmLabel ?? 'Confirmar'}
          </Button>
        </View>
      </View>
    </Overlay>
  );
}

/**
 * Lends the confirm function and draws its dialog with the platform's primitives. At most one
 * request is pending: a newer one answers the earlier with false, and so does unmounting, so no
 * caller waits for ever.
 */
export function ConfirmProvider({ children }: { children?: ReactNode }) {
  const [pending, setPending] = useState<PendingRequest | null>(null);
  const current = useRef<PendingRequest | null>(null);
  const lastId = useRef(0);

  const settle = useCallback((answer: boolean) => {
    const request = current.current;
    current.current = null;
    setPending(null);
    request?.resolve(answer);
  }, []);

  const confirm = useCallback<ConfirmFunction>(
    (options) =>
      new Promise<boolean>((resolve) => {
        current.current?.resolve(false);
        const request = { id: ++lastId.current, options, resolve };
        current.current = request;
        setPending(request);
      }),
    [],
  );

  useEffect(() => () => current.current?.resolve(false), []);

  return (
    <ConfirmContext.Provider value={confirm}>
      {children}
      {pending && <ConfirmDialog key={pending.id} request={pending.options} answer={settle} />}
    </ConfirmContext.Provider>
  );
}
