// The widget vocabulary of home-screen widget definitions, version 1: kinds, sizes, parameter
// types, value natures, response shapes, refresh windows and date macros. The data is the
// contract; the accessors in widgetVocabulary.ts only read it.

const token = (required = false) => ({ nature: 'token', required });
const text = (required = false) => ({ nature: 'text', required });
const flag = () => ({ nature: 'flag', required: false });
const valueFormat = () => ({ nature: 'enum', enumSource: 'valueFormats', required: true });

export const widgetVocabularyVersion = 1;

export const widgetVocabulary = Object.freeze({
  $comment: 'What a home-screen widget definition may say, and how each value is checked.',
  $derivedFrom: 'The widget renderers of the web and mobile shells.',
  $apkContract: 'The mobile shell accepts a bundle whose vocabularyVersion it knows; minVocab on a widget names the least version it needs.',
  version: widgetVocabularyVersion,
  themeRefPrefix: '$theme.',
  $themeRefNote: 'A value of nature "token" names a theme token: it starts with "$theme." and is longer than it.',
  sizes: {
    '2x2': { cells: 4, description: 'two columns by two rows' },
    '4x2': { cells: 8, description: 'four columns by two rows' },
    '4x4': { cells: 16, description: 'four columns by four rows' },
  },
  fieldTypes: {
    text: { description: 'free text' },
    number: { description: 'a number' },
    boolean: { description: 'yes or no' },
    date: { description: 'a single date in year-month-day form' },
    select: { description: 'one of the options' },
    multiselect: { description: 'any of the options' },
  },
  $fieldTypesNote: 'The types a widget parameter may declare.',
  visualNatures: {
    token: {
      description: 'a theme token reference',
      check: { valueType: 'string', nonEmpty: true, prefixFrom: 'themeRefPrefix', prefixLabel: 'a theme reference' },
      violation: 'must be a theme reference ("$theme.…"), never a literal colour',
    },
    text: { description: 'a text shown as written', check: { valueType: 'string', nonEmpty: true } },
    number: { description: 'a finite number', check: { valueType: 'number', finite: true } },
    flag: { description: 'a switch', check: { valueType: 'boolean' } },
    enum: { description: 'one value of the section named by the entry', check: { valueType: 'string', valuesFromEntry: 'enumSource' } },
  },
  $visualNaturesNote: 'Each visual entry of a kind has a nature; its check is the validation rule.',
  valueFormats: {
    'currency-brl': { description: 'Brazilian reais' },
    integer: { description: 'a whole number' },
    'decimal-1': { description: 'one decimal place' },
    percent: { description: 'a percentage; expects a fraction from 0 to 1' },
    compact: { description: 'compact notation (1,2 mil)' },
  },
  seriesShapes: {
    bar: { description: 'bars' },
    line: { description: 'a line' },
    area: { description: 'a filled line' },
  },
  responseEnvelope: {
    row: {
      members: ['dims', 'measures'],
      flattenFrom: ['dims', 'measures'],
      precedence: 'measures',
      $note: 'The flattened row used by select is the union of dims and measures; measures win on a shared key.',
    },
    shapes: {
      cell: { rowsAt: null, cardinality: 'one', description: 'the body is the single row' },
      rows: { rowsAt: 'results', cardinality: 'many', description: 'rows in the order served; absent or empty means no data, never zero' },
    },
    routes: { $note: "The reference data service's view endpoints answer these shapes.", view: '/v1/views/{viewId}' },
    error: { $note: 'A 4xx or 5xx status with a body holding error.', bodyMember: 'error' },
  },
  activeHours: {
    wrapsMidnight: true,
    rules: [
      'from before to is a same-day window: from inclusive, to exclusive',
      'from after to wraps past midnight: now at or after from, or before to',
      'equal times are refused',
      'days (ISO weekday numbers, Monday 1) filter the day on which the window starts',
      'outside the window no data is fetched and the last value is shown until it is older than staleAfterMinutes',
    ],
  },
  macros: {
    anchors: {
      '$now': 'ISO-8601 instant with offset',
      '$today': 'date',
      '$yesterday': 'date',
      '$week-start': 'date (Monday)',
      '$week-end': 'date (Sunday)',
      '$month-start': 'date',
      '$month-end': 'date',
      '$year-start': 'date',
      '$year-end': 'date',
      '$month': 'year and month',
      '$year': 'year',
      '$timezone': 'IANA zone of the device',
    },
    offsetUnits: { d: 'days', w: 'weeks', M: 'months', y: 'years' },
    references: { '$param.': 'the value chosen for the widget parameter of that key' },
    scope: {
      allowedIn: ['queries[].params.<key>', 'tap.query.<key>'],
      forbiddenIn: ['params[].default', 'params[].options'],
      paramValues: 'forbidden',
    },
  },
  kinds: {
    'kpi-series': {
      family: 'série',
      sizes: ['2x2', '4x2', '4x4'],
      queries: {
        series: { shape: 'rows', required: true, select: { x: true, y: true, label: false } },
        total: { shape: 'cell', required: false, select: { value: true, delta: false } },
      },
      visual: {
        accent: token(true),
        valueFormat: valueFormat(),
        seriesShape: { nature: 'enum', enumSource: 'seriesShapes', required: false },
        surface: token(),
        onSurface: token(),
        gridline: token(),
        positive: token(),
        negative: token(),
        subtitle: text(),
        maxPoints: { nature: 'number', required: false },
      },
    },
    'matrix-2d': {
      family: 'quadrante',
      sizes: ['2x2', '4x4'],
      queries: {
        cells: { shape: 'rows', required: true, select: { x: true, y: true, value: true, label: false } },
      },
      visual: {
        accent: token(true),
        axisXLabel: text(true),
        axisYLabel: text(true),
        valueFormat: valueFormat(),
        surface: token(),
        onSurface: token(),
        gridline: token(),
        emphasis: token(),
        showCellLabels: flag(),
      },
    },
    'inflow-outflow': {
      family: 'entrada-saída',
      sizes: ['4x2', '4x4'],
      queries: {
        flows: { shape: 'rows', required: true, select: { x: true, inflow: true, outflow: true, net: false, label: false } },
      },
      visual: {
        inflow: token(true),
        outflow: token(true),
        valueFormat: valueFormat(),
        surface: token(),
        onSurface: token(),
        gridline: token(),
        baseline: token(),
        subtitle: text(),
        showNet: flag(),
      },
    },
  },
});
