import type { IPlatformComponents } from '@mfe/interface';
import { Button } from './components/Button';
import { Checkbox } from './components/Checkbox';
import { Image } from './components/Image';
import { Input } from './components/Input';
import { InView } from './components/InView';
import { Link } from './components/Link';
import { Overlay } from './components/Overlay';
import { RadioGroup } from './components/RadioGroup';
import { ScrollView } from './components/ScrollView';
import { Select } from './components/Select';
import { StyleSheet } from './components/StyleSheet';
import { SvgIcon } from './components/SvgIcon';
import { Text } from './components/Text';
import { View } from './components/View';
import { Draggable } from './dragdrop/Draggable';
import { DropZone } from './dragdrop/DropZone';
import { FilePicker } from './media/FilePicker';

/** The whole primitive set of a web shell; the optional `ScrollProgress`, `Map` and `VirtualList` are not part of it. */
export const webPrimitives: IPlatformComponents = Object.freeze({
  Button,
  Checkbox,
  Draggable,
  DropZone,
  FilePicker,
  Image,
  Input,
  InView,
  Link,
  Overlay,
  RadioGroup,
  ScrollView,
  Select,
  StyleSheet,
  SvgIcon,
  Text,
  View,
});
