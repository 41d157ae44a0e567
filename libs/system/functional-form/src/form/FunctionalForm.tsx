import { buildDependentFieldPatch, getFieldType, useFunctionalData } from '@mfe/functional-runtime';
import { usePlatform, useTheme } from '@mfe/interface';
import { useCallback, useEffect, useMemo, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { buildSubmitPayload, isFieldVisible, mergeOperationPathParams } from '../payload/submitPayload';
import { FieldRow } from './FieldRow';
import { assertPlaceholderStyle, baseFieldStyles, resolveFieldStyles, type FunctionalFormFieldStyleOverrides } from './fieldStyles';
import { FormIcon } from './FormIcon';
import { readFormTokens, requireToken } from './formTokens';
import { combinedFieldError, hiddenFieldErrorLines, isEditOperation, isHiddenField, shownErrorText, syncFieldErrors } from './formValidation';
import { useUniquenessErrors } from './useUniquenessErrors';

export interface FunctionalFormProps {
  operationId: string;
  layout?: 'stacked' | 'grid-2';
  containerStyle?: CSSProperties;
  submitStyle?: CSSProperties;
  submitLabelStyle?: CSSProperties;
  submitIcon?: { name: string; style?: Record<string, unknown>; position?: 'leading' | 'trailing' };
  beforeSubmit?: ReactNode;
  footer?: ReactNode;
  fieldStyle?: FunctionalFormFieldStyleOverrides;
  fieldStyles?: Record<string, FunctionalFormFieldStyleOverrides>;
  labels: { submit: string; submitBusy?: string };
  /** The screen's own sentence per back-end error code. */
  errorMessages?: Record<string, string>;
  callbacks?: {
    onSuccess?(result: unknown, values: Record<string, unknown>): void;
    onError?(message: string): void;
  };
}

const HIDDEN_FIELDS_MESSAGE =
  '[functional-form] campo(s) oculto(s) reprovados na validação — submit bloqueado. Provável bug de wiring do screen (prefillFrom/initialValues não preencheu um campo hidden required):';

/**
 * The form of one operation of the enclosing functional domain. A creation starts from the
 * defaults; an edit starts from the selected record and draws nothing until there is one, so a
 * save never sends defaults over stored values. Inputs come from the form-input registry through
 * each field's type: the form itself knows no field type.
 */
export function FunctionalForm(props: FunctionalFormProps) {
  const { operationId, layout = 'stacked', fieldStyle, fieldStyles, labels, errorMessages } = props;
  const { config, controller, ready } = useFunctionalData();
  const { View, Text, Button } = usePlatform();
  const theme = useTheme();
  // Kept while the theme and the style props stay: a row draws again only when its own props change.
  const tokens = useMemo(() => readFormTokens(theme), [theme]);
  const base = useMemo(() => baseFieldStyles(tokens), [tokens]);
  assertPlaceholderStyle(fieldStyle?.placeholderStyle, "props do form ('fieldStyle')");
  for (const [key, overrides] of Object.entries(fieldStyles ?? {})) {
    assertPlaceholderStyle(overrides?.placeholderStyle, `props do campo '${key}' ('fieldStyles')`);
  }

  const operation = config?.operations[operationId];
  const edit = isEditOperation(operation);
  const { draft, selected, busy, error, errorCode, resetDraft, setDraft, setMode, execute, validateField, validateFieldAsync } = controller;
  const [submitted, setSubmitted] = useState(false);
  const callbacks = useRef(props.callbacks);
  callbacks.current = props.callbacks;
  const lastReported = useRef<string | null>(null);
  const lastHiddenSet = useRef<string | null>(null);
  const inFlight = useRef(false);

  // A creation also puts the controller in "create": one context serves all of a domain's screens,
  // and a record selected on an earlier screen must not pass as the one being edited (its own
  // stored values would stop counting against the new record's unique fields).
  useEffect(() => {
    if (!ready || edit) return;
    resetDraft();
    setMode('create');
  }, [ready, edit, resetDraft, setMode]);

  useEffect(() => {
    const text = shownErrorText(errorMessages, errorCode, error);
    if (text === null) {
      lastReported.current = null;
    } else if (text !== lastReported.current) {
      lastReported.current = text;
      callbacks.current?.onError?.(text);
    }
  }, [error, errorCode, errorMessages]);

  const rowStyles = useMemo(
    () => new Map((config?.fields ?? []).map((field) => [field.key, resolveFieldStyles(base, fieldStyle, fieldStyles?.[field.key])])),
    [config, base, fieldStyle, fieldStyles],
  );
  const changeField = useCallback(
    (key: string, value: unknown) => setDraft(buildDependentFieldPatch(config?.fields ?? [], key, value)),
    [config, setDraft],
  );

  const syncErrors = useMemo(() => (ready && config && draft ? syncFieldErrors(config, draft, validateField) : {}), [ready, config, draft, validateField]);
  const uniqueness = useUniquenessErrors(ready ? config : null, draft, syncErrors, validateFieldAsync);
  const asyncErrors = uniqueness.errors;
  const hiddenLines = useMemo(
    () => (submitted && config && draft ? hiddenFieldErrorLines(config, draft, syncErrors, asyncErrors) : []),
    [submitted, config, draft, syncErrors, asyncErrors],
  );
  useEffect(() => {
    const set = hiddenLines.join('\n');
    if (set === '' || set === lastHiddenSet.current) return;
    lastHiddenSet.current = set;
    console.error(HIDDEN_FIELDS_MESSAGE, hiddenLines);
  }, [hiddenLines]);

  if (!ready || !config || !operation || !draft || (edit && !selected)) return null;
  const primary = requireToken(theme.colors?.primary, 'colors.primary');
  const hasErrors = config.fields.some((field) => combinedFieldError(field.key, syncErrors, asyncErrors) !== null);

  const submit = async () => {
    setSubmitted(true);
    // One write per press burst: presses before the first answer are the same submit.
    if (inFlight.current || hasErrors) return;
    inFlight.current = true;
    try {
      // A press inside the typing pause must not send a value the server was never asked about.
      const answers = await uniqueness.checkNow();
      if (Object.values(answers).some((message) => message)) return;
      const payload = mergeOperationPathParams(operation.path, buildSubmitPayload(config, draft), draft);
      let result: unknown;
      try {
        result = await execute(operationId, payload);
      } catch {
        return; // the controller's error reaches onError
      }
      callbacks.current?.onSuccess?.(result, payload);
    } finally {
      inFlight.current = false;
    }
  };

  const fieldArea: CSSProperties =
    layout === 'grid-2'
      ? { display: 'flex', flexDirection: 'row', flexWrap: 'wrap', gap: tokens.spacingMd }
      : { display: 'flex', flexDirection: 'column', gap: tokens.spacingMd };
  const caption = busy ? (labels.submitBusy ?? labels.submit) : labels.submit;
  const captionStyle: CSSProperties = { color: tokens.surface, fontSize: tokens.fontSizeLg, fontWeight: 700, ...props.submitLabelStyle };
  const icon = props.submitIcon ? (
    <FormIcon name={props.submitIcon.name} style={props.submitIcon.style} fallbackColor={tokens.surface} where="botão de submit" />
  ) : null;
  const leading = props.submitIcon?.position === 'leading';

  return (
    <View style={props.containerStyle}>
      <View style={fieldArea}>
        {config.fields.map((field) => {
          if (!isFieldVisible(field, draft) || isHiddenField(field)) return null;
          return (
            <FieldRow
              key={field.key}
              field={field}
              value={draft[field.key]}
              values={draft}
              defaultServiceId={config.serviceId}
              error={submitted ? combinedFieldError(field.key, syncErrors, asyncErrors) : null}
              styles={rowStyles.get(field.key) ?? resolveFieldStyles(base, fieldStyle, fieldStyles?.[field.key])}
              errorStyle={base.errorStyle}
              hintStyle={base.hintStyle}
              width={layout === 'grid-2' ? (field.width ?? getFieldType(field.type).form?.width ?? 'full') : undefined}
              onChange={changeField}
            />
          );
        })}
      </View>
      {hiddenLines.length > 0 ? (
        <View style={{ display: 'flex', flexDirection: 'column' }} accessibilityRole="alert">
          {hiddenLines.map((line) => (
            <Text key={line} style={base.errorStyle}>
              {line}
            </Text>
          ))}
        </View>
      ) : null}
      {props.beforeSubmit}
      <Button
        onPress={() => void submit()}
        disabled={busy}
        style={{
          marginTop: tokens.spacingMd,
          padding: `${tokens.spacingMd}px ${2 * tokens.spacingMd}px`,
          background: primary,
          borderRadius: tokens.radiusMd,
          opacity: busy || (submitted && hasErrors) ? 0.6 : 1,
          width: '100%',
          display: 'flex',
          justifyContent: 'center',
          alignItems: 'center',
          ...props.submitStyle,
        }}
      >
        {icon ? (
          <View style={{ display: 'flex', flexDirection: 'row', alignItems: 'center', justifyContent: 'center', gap: tokens.spacingSm }}>
            {leading ? icon : null}
            <Text style={captionStyle}>{caption}</Text>
            {leading ? null : icon}
          </View>
        ) : (
          <Text style={captionStyle}>{caption}</Text>
        )}
      </Button>
      {props.footer}
    </View>
  );
}
