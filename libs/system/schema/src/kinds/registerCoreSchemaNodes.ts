import { registerSchemaNode } from '../nodeRegistry';
import { renderBox, renderDivider, renderNav, renderSpacer, renderStack } from './containerKinds';
import { renderIcon } from './iconKind';
import { renderImage } from './imageKind';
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
registerSchemaNode('divider', renderDivider);
registerSchemaNode('spacer', renderSpacer);
registerSchemaNode('icon', renderIcon);
