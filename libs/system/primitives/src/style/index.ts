// The React-free part of the primitives: property adaptation and style rules, usable by the
// shell's plain resolvers as well as by the components.
export { rnToDomProps } from './rnToDomProps';
export { withRnBorderDefaults } from './withRnBorderDefaults';
export { semanticTag } from './semanticTag';
export { PLACEHOLDER_COLOR_VAR, placeholderColorStyle } from './placeholderColor';
