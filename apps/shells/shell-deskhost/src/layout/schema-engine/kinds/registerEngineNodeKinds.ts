import { registerSchemaNodeType, registerWrapperNodeType } from '../nodeKindRegistry';
import { boxKind, dividerKind, spacerKind } from './boxKinds';
import { buttonKind } from './buttonKind';
import { collectionKind } from './collectionKind';
import { disclosureKind } from './disclosureKind';
import { iconKind } from './iconKind';
import { imageKind } from './imageKind';
import { inputKind } from './inputKind';
import { linkKind } from './linkKind';
import { queryDraftKind, queryLinkKind, queryRangeKind } from './queryKinds';
import { REFUSED_KINDS } from './refusedKinds';
import { scrollKind } from './scrollKind';
import { selectorKind } from './selectorKind';
import { headingLevel, textKind } from './textKinds';
import { userMenuKind } from './userMenuKind';

// The shell engine's kinds, registered once when the engine is first loaded. Wrapper kinds come
// after the kinds they draw through.
for (const kind of [
  boxKind,
  textKind,
  scrollKind,
  selectorKind,
  disclosureKind,
  userMenuKind,
  collectionKind,
  iconKind,
  imageKind,
  linkKind,
  buttonKind,
  inputKind,
  dividerKind,
  spacerKind,
  queryDraftKind,
  queryLinkKind,
  queryRangeKind,
  ...REFUSED_KINDS,
]) {
  registerSchemaNodeType(kind);
}
registerWrapperNodeType('nav', 'box', () => 'nav');
registerWrapperNodeType('heading', 'text', (input) => `h${headingLevel(input)}`);
registerWrapperNodeType('paragraph', 'text', () => 'p');
