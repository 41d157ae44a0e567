import { registerSchemaNode } from '../nodeRegistry';
import { renderBox, renderDivider, renderNav, renderSpacer, renderStack } from './containerKinds';
import { renderBadgeFetch } from './badge/badgeFetchKind';
import { renderAction } from './action/actionKind';
import { renderButton } from './buttonKind';
import { renderDataSource } from './data-source/dataSourceKind';
import { renderCollection } from './collection/collectionKind';
import { renderDisclosure } from './disclosureKind';
import { renderField } from './fieldKind';
import { renderIcon } from './iconKind';
import { renderImage } from './imageKind';
import { renderMap } from './map/mapKind';
import { renderScroll } from './scrollKind';
import { renderSearchField } from './search/searchFieldKind';
import { renderHeading, renderParagraph, renderText, renderTitle } from './textKinds';

// The library's own kinds, registered when it loads, in the order of the kinds table; a kind
// registered later by a capability or the embedding code replaces the entry in place.
registerSchemaNode('stack', renderStack);
registerSchemaNode('box', renderBox);
registerSchemaNode('nav', renderNav);
registerSchemaNode('text', renderText);
registerSchemaNode('title', renderTitle);
registerSchemaNode('heading', renderHeading);
registerSchemaNode('paragraph', renderParagraph);
registerSchemaNode('image', renderImage);
registerSchemaNode('field', renderField);
registerSchemaNode('divider', renderDivider);
registerSchemaNode('spacer', renderSpacer);
registerSchemaNode('icon', renderIcon);
registerSchemaNode('disclosure', renderDisclosure);
registerSchemaNode('collection', renderCollection);
registerSchemaNode('badge-fetch', renderBadgeFetch);
registerSchemaNode('map', renderMap);
registerSchemaNode('scroll', renderScroll);
registerSchemaNode('search-field', renderSearchField);
registerSchemaNode('data-source', renderDataSource);
registerSchemaNode('button', renderButton);
registerSchemaNode('action', renderAction);
