import { FunctionalForm } from '@mfe/functional-form';
import { useFunctionalData } from '@mfe/functional-runtime';
import { useThemeOptional } from '@mfe/interface';
import { useShellNotification } from '@mfe/shell-messages';
import { useMemo, type ComponentType } from 'react';
import { useNavigate } from 'react-router-dom';
import { readString } from '../../../resolvers/jsonReaders';
import { resolveThemeOnly } from '../../../resolvers/resolveThemeOnly';
import type { WebSlotProps } from '../../slots/webSlotProps';
import { SchemaSlot } from '../../schema-engine/SchemaSlot';
import { readFunctionalFormSlotSettings } from './functionalFormSlotConfig';
import { successRedirectPath } from './successRedirect';

// The schema slot receives the whole slot properties, with `nodes` set in its configuration.
const Schema: ComponentType<WebSlotProps> = SchemaSlot;

/** Schema nodes drawn by the schema slot with this slot's properties. */
function NodesOf({ props, nodes }: { props: WebSlotProps; nodes: Record<string, unknown>[] }) {
  if (nodes.length === 0) return null;
  const config = { ...props.config, nodes };
  return <Schema {...props} config={config} slot={{ ...props.slot, props: config }} />;
}

/**
 * The form of one operation of the enclosing functional context. Its configuration is resolved
 * against the theme only; the operation brings the submit label when the slot has none, the
 * success message and where to go after a success (a path of this station only).
 *
 * @example
 * // { "component": "functional-form", "props": { "operationId": "create", "form": { "layout": "grid-2" } } }
 */
export function FunctionalFormSlot(props: WebSlotProps) {
  const { config, ready } = useFunctionalData();
  const theme = useThemeOptional();
  const notify = useShellNotification();
  const navigate = useNavigate();
  // Read once per configuration and theme, not per keystroke: the form keeps a field's row only
  // while the style objects it is handed stay the same.
  const resolved = useMemo(() => resolveThemeOnly(props.config, theme) as Record<string, unknown>, [props.config, theme]);
  const operationId = readString(resolved.operationId)?.trim() || 'create';
  const operation = ready ? config?.operations[operationId] : undefined;
  const settings = useMemo(
    () =>
      operation
        ? readFunctionalFormSlotSettings(resolved, operationId, operation.label, {
            surface: theme?.colors?.surface,
            radiusMd: theme?.borders?.radiusMd,
            spacingMd: theme?.spacing?.md,
          })
        : null,
    [resolved, operationId, operation, theme],
  );
  if (!operation || !settings) return null;

  const successMessage = readString(operation.successMessage);
  const successRedirect = readString(operation.successRedirect);

  const onSuccess = () => {
    if (successMessage) notify.success(successMessage);
    const path = successRedirectPath(successRedirect);
    if (path) void navigate(path);
  };

  return (
    <>
      {settings.hero ? (
        <section style={settings.hero.style}>
          {settings.hero.title ? <h1 style={settings.hero.titleStyle}>{settings.hero.title}</h1> : null}
          {settings.hero.subtitle ? <p style={settings.hero.subtitleStyle}>{settings.hero.subtitle}</p> : null}
        </section>
      ) : null}
      <FunctionalForm
        operationId={operationId}
        layout={settings.layout}
        labels={settings.labels}
        containerStyle={settings.containerStyle}
        submitStyle={settings.submitStyle}
        submitLabelStyle={settings.submitLabelStyle}
        submitIcon={settings.submitIcon}
        fieldStyle={settings.fieldStyle}
        fieldStyles={settings.fieldStyles}
        beforeSubmit={<NodesOf props={props} nodes={settings.beforeSubmitNodes} />}
        footer={<NodesOf props={props} nodes={settings.footerNodes} />}
        callbacks={{ onSuccess, onError: (message) => notify.error(message) }}
      />
    </>
  );
}
