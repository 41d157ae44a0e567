// Usage: tsx prepare_page.ts <shell dist folder> <probe bench.js> <output folder>
import { prepareBenchPage } from './bench_page';

const [distDir, probeFile, outDir] = process.argv.slice(2);
if (!distDir || !probeFile || !outDir) {
  console.error('usage: prepare_page.ts <shell dist folder> <probe bench.js> <output folder>');
  process.exit(2);
}
try {
  prepareBenchPage(distDir, probeFile, outDir);
} catch (err) {
  console.error(err instanceof Error ? err.message : String(err));
  process.exit(1);
}
