import { useEffect, useState } from 'react';
import { useConfirm, useNavigation, usePlatform, useThemeOptional, type PickedFile } from '@mfe/interface';
import { useTelemetryOptional } from '@mfe/storefront-telemetry';

const PAYMENT_OPTIONS = [
  { value: 'dinheiro', label: 'Dinheiro' },
  { value: 'cartao', label: 'Cartão' },
  { value: 'pix', label: 'Pix' },
];

/** Photos leave the station at most this large on either side. */
const PHOTO_LIMIT = { maxWidth: 320, maxHeight: 320 };

/**
 * A customer form drawn only with the station's primitives: a text field, a select, a button that
 * asks for confirmation, a photo picker, and links whose targets come from the layout.
 */
export function PlatformKitPanel({ helpLink }: { helpLink?: string }) {
  const { View, Text, Input, Select, Button, FilePicker, Link } = usePlatform();
  const confirm = useConfirm();
  const telemetry = useTelemetryOptional();
  const navigation = useNavigation();
  const theme = useThemeOptional();
  const [name, setName] = useState('');
  const [payment, setPayment] = useState('');
  const [answer, setAnswer] = useState<string | null>(null);
  const [picked, setPicked] = useState<PickedFile | null>(null);
  const [pickError, setPickError] = useState<string | null>(null);

  useEffect(() => {
    telemetry?.track('sample-feature.view', { screen: 'caixa' }, 'sample-feature-view');
  }, [telemetry]);

  async function finish() {
    const confirmed = await confirm({
      message: `Finalizar atendimento?\nCliente: ${name || 'sem nome'} · ${payment || 'sem pagamento'}`,
      confirmLabel: 'Finalizar',
      tone: 'danger',
    });
    setAnswer(confirmed ? 'confirmado' : 'cancelado');
    telemetry?.track('sample-feature.checkout', { confirmed, payment });
  }

  const colors = theme?.colors;
  return (
    <View testID="platform-kit" semanticTag="section" style={{ gap: 8, padding: 12, borderWidth: 1, borderColor: colors?.border ?? '#ccc', borderRadius: 8 }}>
      <Text semanticTag="h3" testID="kit-title" style={{ color: colors?.primary }}>
        Cliente
      </Text>
      <Input testID="kit-name" value={name} onChangeText={setName} placeholder="Nome do cliente" placeholderTextColor={colors?.textSecondary} />
      <Select testID="kit-payment" value={payment} options={PAYMENT_OPTIONS} onValueChange={setPayment} placeholder="Forma de pagamento" />
      <View style={{ flexDirection: 'row', gap: 8, alignItems: 'center' }}>
        <Button testID="kit-finish" onPress={() => void finish()} style={{ background: colors?.primary, color: colors?.onPrimary, padding: '6px 12px', borderRadius: 6 }}>
          Finalizar
        </Button>
        {answer && <Text testID="kit-confirm-result">{answer}</Text>}
      </View>
      <View style={{ flexDirection: 'row', gap: 8, alignItems: 'center' }}>
        <FilePicker
          label="Foto do produto"
          accept="image/*"
          image={PHOTO_LIMIT}
          onPick={(file) => {
            setPickError(null);
            setPicked(file);
          }}
          onPickError={(error) => setPickError(error.message)}
        />
        {picked && (
          <Text testID="kit-picked" data-filename={picked.filename} data-content-type={picked.contentType} data-size={String(picked.size)} data-base64={picked.dataBase64}>
            {`${picked.filename} (${Math.round(picked.size / 1024)} KB)`}
          </Text>
        )}
        {pickError && <Text testID="kit-pick-error">{pickError}</Text>}
      </View>
      <View style={{ flexDirection: 'row', gap: 12 }}>
        <Link testID="kit-help-link" to={helpLink ?? '#'}>
          Ajuda
        </Link>
        <Link testID="kit-diagnostics-link" to="/diagnostico" onPress={() => navigation.push('/diagnostico')}>
          Diagnóstico
        </Link>
      </View>
    </View>
  );
}
