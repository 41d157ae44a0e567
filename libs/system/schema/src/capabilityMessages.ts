import type { CapabilityCategory } from './capabilityTypes';

export const CATEGORY_LABEL: Record<CapabilityCategory, string> = {
  nodes: 'nó',
  fieldTypes: 'field-type',
  formInputs: 'form-input',
  layoutParts: 'layout part',
  services: 'serviço',
};

export function undeclaredMessage(id: string, category: CapabilityCategory, name: string): string {
  return `capability "${id}" registrou ${CATEGORY_LABEL[category]} "${name}" que NÃO está em provides.${category} da entrada de registry — provides é declaração vinculante (o gate de vocabulário do boot lê o registry, não o runtime).`;
}

export function collisionMessage(category: CapabilityCategory, name: string, current: string, id: string): string {
  return `${CATEGORY_LABEL[category]} "${name}" é declarado por DUAS capabilities ("${current}" e "${id}") — colisão de vocabulário é erro de configuração do registry; a segunda foi recusada.`;
}

export function hostWinsMessage(category: CapabilityCategory, name: string, id: string): string {
  const where = category === 'nodes' ? 'core do motor ou peça do shell' : 'peça do binário';
  return `${CATEGORY_LABEL[category]} "${name}" já existe no host (${where}) e a capability "${id}" não declarou override: true — a versão do host prevalece.`;
}

export function overrideMessage(category: CapabilityCategory, name: string, id: string): string {
  return `capability "${id}" substituiu o ${CATEGORY_LABEL[category]} "${name}" do host (override: true na entrada de registry).`;
}

export function declaredButMissingMessage(id: string, category: CapabilityCategory, name: string): string {
  return `capability "${id}" declarou ${CATEGORY_LABEL[category]} "${name}" em provides.${category} e NÃO o registrou — toda tela que usar esse vocabulário fica sem renderer.`;
}

export function missingIdentityHookMessage(id: string, what: 'field-type' | 'form-input'): string {
  const hook = what === 'field-type' ? 'fieldTypeName' : 'formInputName';
  return `capability "${id}" registrou um ${what}, mas este host não declarou como ler a identidade de uma definição de ${what} (hooks.${hook}).`;
}

export function missingIdentityMessage(id: string, what: 'field-type' | 'form-input'): string {
  const key = what === 'field-type' ? 'id' : 'kind';
  return `capability "${id}" registrou um ${what} sem identidade (o "${key}" da definição está ausente).`;
}
