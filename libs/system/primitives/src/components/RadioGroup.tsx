import type { RadioGroupProps } from '@mfe/interface';
import { useState } from 'react';
import { rnToDomProps } from '../style/rnToDomProps';

function generatedGroupName(): string {
  return `radio-${Math.random().toString(36).slice(2, 8).padEnd(6, '0')}`;
}

/**
 * One labelled radio per option. Without `name`, each group draws its own name once, so two groups
 * on one screen never share a selection and a re-render keeps the name.
 */
export function RadioGroup({ value, options, onValueChange, name, style, ...rest }: RadioGroupProps) {
  const [ownName] = useState(generatedGroupName);
  const groupName = name ?? ownName;
  return (
    <span role="radiogroup" {...rnToDomProps(rest)} style={{ display: 'inline-flex', gap: 12, ...style }}>
      {(options ?? []).map((option) => (
        <label key={option.value} style={{ display: 'inline-flex', alignItems: 'center', gap: 4, cursor: 'pointer' }}>
          <input
            type="radio"
            name={groupName}
            value={option.value}
            checked={option.value === value}
            onChange={() => onValueChange?.(option.value)}
          />
          {option.label}
        </label>
      ))}
    </span>
  );
}
