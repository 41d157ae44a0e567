import { describe, expect, it } from 'vitest';
import { checkManifestAgainstRegistry } from './checkManifestAgainstRegistry';

describe('checkManifestAgainstRegistry', () => {
  it.each([
    ['no manifest', '1.0.0', undefined, []],
    ['an agreeing manifest', '1.0.0', { id: 'lib', version: '1.0.0' }, []],
    ['a manifest without id or version', '1.0.0', {}, []],
    ['an entry without version', undefined, { id: 'lib', version: '9.9.9' }, []],
    [
      'a different version',
      '1.0.0',
      { id: 'lib', version: '1.1.0' },
      ['manifest.version "1.1.0" diverge de version "1.0.0" da entrada de registry — o artefato publicado não é o que o registry declara (pin de cache e integrity ficam sobre a versão errada).'],
    ],
    ['a different id', '1.0.0', { id: 'other' }, ['manifest.id "other" diverge do id "lib" da entrada de registry.']],
  ])('%s', (_case, entryVersion, manifest, findings) => {
    expect(checkManifestAgainstRegistry('lib', entryVersion, manifest)).toEqual(findings);
  });
});
