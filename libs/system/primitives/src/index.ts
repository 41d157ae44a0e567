// The station's primitive components, drawn as web elements. The platform provider hands them to
// micro-frontends; nothing else should import the components directly.
export { View } from './components/View';
export { Text } from './components/Text';
export { Button } from './components/Button';
export { Link } from './components/Link';
export { Input } from './components/Input';
export { Select } from './components/Select';
export { Checkbox } from './components/Checkbox';
export { RadioGroup } from './components/RadioGroup';
export { Image } from './components/Image';
export { ScrollView } from './components/ScrollView';
export { SvgIcon } from './components/SvgIcon';
export { Overlay } from './components/Overlay';
export { InView } from './components/InView';
export { StyleSheet } from './components/StyleSheet';
export { drawerWidth } from './components/overlayGeometry';
export { FilePicker } from './media/FilePicker';
export { computeTargetSize, DEFAULT_JPEG_QUALITY, shouldResizeImage, withExtension } from './media/imageSizing';
export { resizeImageToJpeg } from './media/resizeImageToJpeg';
export { DEFAULT_MAX_PICK_BYTES, fileTooLargeMessage, pickFile } from './media/pickFile';
export { Draggable } from './dragdrop/Draggable';
export { DropZone } from './dragdrop/DropZone';
export { acceptsDrag, clearDragRecord, readDragRecord, setDragRecord } from './dragdrop/dragRecord';
export type { DragRecord } from './dragdrop/dragRecord';
export { webPrimitives } from './webPrimitives';
export { PLACEHOLDER_COLOR_VAR, placeholderColorStyle, rnToDomProps, semanticTag, withRnBorderDefaults } from './style';
