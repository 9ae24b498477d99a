// The form kit: a labelled field, the segmented choice group and the control classes.
export { border, ChoiceGroup, CONTROL, CONTROL_LOOK, Field, TEXTAREA, type Choice, type FieldProps } from './field';
