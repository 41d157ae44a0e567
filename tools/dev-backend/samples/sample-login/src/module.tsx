import { useState, type CSSProperties, type FormEvent } from 'react';
import {
  defineFeatureModule,
  MfeHttpError,
  resolvePostLoginTarget,
  useEventBus,
  useLocationOptional,
  useNavigation,
  useServiceClient,
  useThemeOptional,
} from '@mfe/interface';

/** The operator session as the authentication service answers it, published unchanged. */
interface OperatorSession {
  accessToken: string;
  refreshToken?: string;
  expiresIn?: number;
  user?: { id: string; username: string; permissions?: string[] };
}

function LoginScreen() {
  const auth = useServiceClient('auth-api');
  const bus = useEventBus();
  const navigation = useNavigation();
  const location = useLocationOptional();
  const theme = useThemeOptional();
  const [username, setUsername] = useState('');
  const [password, setPassword] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);

  async function submit(event: FormEvent) {
    event.preventDefault();
    setBusy(true);
    setError(null);
    try {
      // The login proves the operator by its own body: a 401 here must not end anyone's session.
      const session = await auth.post<OperatorSession>('/auth/v1/login', { username, password }, { credentialExchange: true });
      bus.publish({ topic: 'shell.auth.session.set', payload: { session } });
      // Only a path of this station is followed; anything else ("//host", "/\\host", an address)
      // leads to the post-login path, so a crafted link cannot carry the operator off-site.
      navigation.replace(resolvePostLoginTarget({}, location?.query.return_to));
    } catch (failure) {
      setError(
        failure instanceof MfeHttpError && failure.status === 401
          ? 'Usuário ou senha inválidos.'
          : 'Não foi possível entrar agora. Verifique a conexão e tente de novo.',
      );
    } finally {
      setBusy(false);
    }
  }

  const colors = theme?.colors;
  const field: CSSProperties = { display: 'grid', gap: 4, fontSize: 14 };
  const input: CSSProperties = { padding: '8px 10px', borderRadius: 6, border: `1px solid ${colors?.border ?? '#ccc'}`, fontSize: 16 };
  return (
    <form
      onSubmit={submit}
      data-testid="sample-login"
      style={{ maxWidth: 360, margin: '48px auto', display: 'grid', gap: 16, padding: 24, borderRadius: 12, background: colors?.surface ?? '#fff', color: colors?.text }}
    >
      <h1 style={{ margin: 0, fontSize: 22 }}>Entrar no caixa</h1>
      <label style={field}>
        Usuário
        <input name="username" autoComplete="username" value={username} onChange={(e) => setUsername(e.target.value)} style={input} required />
      </label>
      <label style={field}>
        Senha
        <input name="password" type="password" autoComplete="current-password" value={password} onChange={(e) => setPassword(e.target.value)} style={input} required />
      </label>
      {error && (
        <p role="alert" style={{ margin: 0, color: colors?.error ?? '#c00' }}>
          {error}
        </p>
      )}
      <button
        type="submit"
        disabled={busy}
        style={{ padding: '10px 12px', borderRadius: 6, border: 0, fontSize: 16, background: colors?.primary ?? '#0b6e4f', color: colors?.onPrimary ?? '#fff' }}
      >
        {busy ? 'Entrando…' : 'Entrar'}
      </button>
    </form>
  );
}

export const loginFeature = defineFeatureModule({
  manifest: {
    id: 'sample-login',
    name: 'Entrar',
    domain: 'auth',
    version: '0.1.0',
    description: 'Operator login; publishes "shell.auth.session.set".',
    serviceDependencies: [{ id: 'auth-api', required: true }],
    offline: { supported: false, strategy: 'online-only' },
  },
  FeatureRoot: LoginScreen,
});
