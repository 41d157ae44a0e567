import { ensureCertificates } from '../../src/certificates';

export default async function setup(): Promise<void> {
  await ensureCertificates();
}
