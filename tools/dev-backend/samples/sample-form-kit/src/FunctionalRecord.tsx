import { extractFieldValue, useFunctionalData } from '@mfe/functional-runtime';
import { useNavigation, usePlatform, useThemeOptional } from '@mfe/interface';
import { kitStyles } from './kitStyles';
import { FALLBACK_TEXTS, type KitPartProps } from './partProps';
import { readText, recordPath } from './recordPath';
import { useRouteRecord } from './useRouteRecord';

/**
 * One record of the enclosing functional domain, chosen by the screen's route parameter `param`
 * (default "id"). Variant "default" shows its fields with links to `editPath` and `backPath`
(":name" segments take the record's values);
 * variant "edit" selects it for the "functional-form" slot beside it (an update form draws
 * nothing until a record is selected) and shows only the title and the way back.
 *
 * @example
 * // { "component": "functional-record", "props": { "editPath": "/clientes/:id/editar", "backPath": "/clientes" } }
 */
function RecordPart({ config = {}, matchedScreen, mode }: KitPartProps & { mode: 'view' | 'edit' }) {
  const { config: domain, controller, ready } = useFunctionalData();
  const { View, Text, Link } = usePlatform();
  const navigation = useNavigation();
  const styles = kitStyles(useThemeOptional());
  const id = matchedScreen?.params?.[readText(config.param) ?? 'id'];
  const record = useRouteRecord(id, mode);
  if (!ready || !domain) return null;

  const backTemplate = readText(config.backPath);
  const backPath = backTemplate ? recordPath(backTemplate, record ?? {}) : null;
  const editTemplate = mode === 'view' ? readText(config.editPath) : undefined;
  const editPath = record && editTemplate ? recordPath(editTemplate, record) : null;
  const go = (path: string) => () => navigation.push(path);

  return (
    <View testID={mode === 'edit' ? 'functional-record-edit' : 'functional-record'} data-domain={domain.domain} style={{ ...styles.page, marginBottom: 0 }}>
      <View style={styles.headerRow}>
        <Text semanticTag="h1" style={styles.title}>{readText(config.title) ?? domain.displayName}</Text>
        <View style={{ display: 'flex', flexDirection: 'row', gap: 16, alignItems: 'center' }}>
          {backPath ? (
            <Link to={backPath} onPress={go(backPath)} style={styles.link}>
              {readText(config.backLabel) ?? FALLBACK_TEXTS.back}
            </Link>
          ) : null}
          {editPath ? (
            <Link to={editPath} onPress={go(editPath)} style={styles.action} testID="functional-record-edit-link">
              {readText(config.editLabel) ?? FALLBACK_TEXTS.edit}
            </Link>
          ) : null}
        </View>
      </View>
      {!record ? <Text style={styles.muted}>{FALLBACK_TEXTS.loading}</Text> : null}
      {controller.error ? <Text accessibilityRole="alert" style={styles.error}>{controller.error}</Text> : null}
      {record && mode === 'view' ? (
        <View style={styles.card} semanticTag="dl">
          {domain.fields.map((field) => [
            <Text key={`${field.key}-label`} semanticTag="dt" style={styles.muted}>
              {field.label}
            </Text>,
            <Text key={`${field.key}-value`} semanticTag="dd" style={{ margin: 0 }} data-field={field.key}>
              {controller.formatField(field.key, extractFieldValue(record, field))}
            </Text>,
          ])}
        </View>
      ) : null}
    </View>
  );
}

export const FunctionalRecordView = (props: KitPartProps) => <RecordPart {...props} mode="view" />;
export const FunctionalRecordEdit = (props: KitPartProps) => <RecordPart {...props} mode="edit" />;
