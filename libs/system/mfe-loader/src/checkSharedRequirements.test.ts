import { describe, expect, it } from 'vitest';
import { checkSharedRequirements } from './checkSharedRequirements';
import { hostShared } from './hostShared';

const unreadable = (range: string) =>
  `capability "lib" declara requiresShared["@mfe/schema"] = "${range}", uma gramática que este host não sabe ler (use ">=x.y.z", "x.y.z" ou "*") — recusada em vez de assumida satisfeita.`;
const tooOld = (range: string, version = '1.2.0') =>
  `capability "lib" exige @mfe/schema ${range} e este host provê ${version} — não carregada. Atualize o binário ou publique a capability compatível com ele.`;

describe('checkSharedRequirements', () => {
  it.each<[string, string, string[]]>([
    ['any version', '*', []],
    ['an older minimum', '>=1.1.9', []],
    ['the same minimum', '>=1.2.0', []],
    ['the exact version', '1.2.0', []],
    ['a pre-release suffix (ignored)', '>=1.2.0-rc.1', []],
    ['a newer minimum', '>=1.3.0', [tooOld('>=1.3.0')]],
    ['another exact version', '1.1.0', [tooOld('1.1.0')]],
    ['a caret range', '^1.2.0', [unreadable('^1.2.0')]],
    ['a partial version', '>=1.2', [unreadable('>=1.2')]],
    ['an empty range', '', [unreadable('')]],
  ])('@mfe/schema with %s', (_case, range, reasons) => {
    expect(checkSharedRequirements({ id: 'lib', requiresShared: { '@mfe/schema': range } }, hostShared)).toEqual(reasons);
  });

  it('gives one reason per failing package, in order, and nothing without requirements', () => {
    const entry = { id: 'lib', requiresShared: { '@mfe/charts': '>=1.0.0', '@mfe/schema': '>=2.0.0', react: '*' } };
    expect(checkSharedRequirements(entry, hostShared)).toEqual([
      'capability "lib" exige @mfe/charts >=1.0.0 e este host NÃO provê @mfe/charts no share scope — não carregada. Ou o binário é anterior a esta capability, ou falta o provider (import PROVIDE-only) no host.',
      tooOld('>=2.0.0'),
    ]);
    expect(checkSharedRequirements({ id: 'lib' }, hostShared)).toEqual([]);
    expect(checkSharedRequirements({ id: 'lib', requiresShared: { toString: '>=1.0.0' } }, hostShared)).toHaveLength(1);
    // A registry document is outside input: a range that is not text is refused, not a crash.
    const numeric = { id: 'lib', requiresShared: { '@mfe/schema': 1 as unknown as string } };
    expect(checkSharedRequirements(numeric, hostShared)).toEqual([unreadable('1')]);
  });

  it('refuses a provided version that is not three numbers', () => {
    expect(checkSharedRequirements({ id: 'lib', requiresShared: { '@mfe/schema': '>=1.0.0' } }, { '@mfe/schema': 'latest' })).toEqual([
      tooOld('>=1.0.0', 'latest'),
    ]);
  });
});
