import { extractFieldValue, useFunctionalData } from '@mfe/functional-runtime';
import { useNavigation, usePlatform, useThemeOptional } from '@mfe/interface';
import { kitStyles } from './kitStyles';
import { listColumns } from './listColumns';
import { FALLBACK_TEXTS, type KitPartProps } from './partProps';
import { readText, recordPath } from './recordPath';
import { useReloadOnDelivery } from './useReloadOnDelivery';

/**
 * The records of the enclosing functional domain as a list with a search box. The search is the
 * controller's own (the domain's `searchable` fields); each row opens `recordPath` for its record
 * and `createPath`, when given, opens the creation screen. The list is read again each time the
 * outbox delivers a write to the domain's service.
 *
 * @example
 * // { "component": "functional-list", "props": { "recordPath": "/clientes/:id", "createPath": "/clientes/novo", "createLabel": "Novo cliente" } }
 */
export function FunctionalList({ config = {} }: KitPartProps) {
  const { config: domain, controller, ready, error } = useFunctionalData();
  const { View, Text, Input, Link } = usePlatform();
  const navigation = useNavigation();
  const styles = kitStyles(useThemeOptional());
  useReloadOnDelivery(domain?.serviceId, controller.load);
  if (error) return <Text accessibilityRole="alert" style={styles.error}>{error}</Text>;
  if (!ready || !domain) return null;

  const columns = listColumns(domain.fields, config.columns);
  const recordTemplate = readText(config.recordPath);
  const createPath = readText(config.createPath);
  const searchLabel = readText(config.searchLabel) ?? FALLBACK_TEXTS.search;
  const rows = controller.filteredRows;
  const go = (path: string) => () => navigation.push(path);

  return (
    <View testID="functional-list" data-domain={domain.domain} style={styles.page}>
      <View style={styles.headerRow}>
        <Text semanticTag="h1" style={styles.title}>{readText(config.title) ?? domain.displayName}</Text>
        {createPath ? (
          <Link to={createPath} onPress={go(createPath)} style={styles.action} testID="functional-list-create">
            {readText(config.createLabel) ?? createPath}
          </Link>
        ) : null}
      </View>
      <Input
        value={controller.searchQuery}
        onChangeText={controller.setSearch}
        inputType="search"
        placeholder={searchLabel}
        accessibilityLabel={searchLabel}
        style={styles.search}
      />
      <Text style={styles.muted} testID="functional-list-count">
        {controller.busy && rows.length === 0 ? FALLBACK_TEXTS.loading : `${rows.length} de ${controller.total}`}
      </Text>
      {controller.error ? <Text accessibilityRole="alert" style={styles.error}>{controller.error}</Text> : null}
      <View style={styles.table} accessibilityRole="list">
        <View style={styles.headRow(columns.length)}>
          {columns.map((field) => (
            <Text key={field.key}>{field.label}</Text>
          ))}
        </View>
        {rows.length === 0 && !controller.busy ? (
          <Text style={{ ...styles.row(1), ...styles.muted }}>{readText(config.emptyText) ?? FALLBACK_TEXTS.empty}</Text>
        ) : null}
        {rows.map((row, index) => {
          const key = String(row[domain.primaryKey] ?? index);
          const cells = columns.map((field) => (
            <Text key={field.key} numberOfLines={1}>
              {controller.formatField(field.key, extractFieldValue(row, field))}
            </Text>
          ));
          const path = recordTemplate ? recordPath(recordTemplate, row) : null;
          return path ? (
            <Link key={key} to={path} onPress={go(path)} style={styles.row(columns.length)} hoverStyle={styles.hoverRow} accessibilityRole="listitem" data-record={key}>
              {cells}
            </Link>
          ) : (
            <View key={key} style={styles.row(columns.length)} accessibilityRole="listitem" data-record={key}>
              {cells}
            </View>
          );
        })}
      </View>
    </View>
  );
}
