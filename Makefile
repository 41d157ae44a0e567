# The station: native host (src-deskhost) + web shell (apps/, libs/) + tools.
# `make run` and `make test` are the two commands; both install what they need.

SHELL := /bin/bash
BUILD_DIR ?= src-deskhost/build
HOST_BIN := $(BUILD_DIR)/shell-deskhost
RELEASE_BUILD_DIR ?= src-deskhost/build-release
CMAKE_FLAGS ?= -DDESKHOST_WERROR=ON
FUZZ_SECONDS ?= 20
# The outbox fault-injection run: how many writes, and the seed to replay (empty: a fresh one).
SOAK_WRITES ?= 10000
SOAK_SEED ?=
CERTS := tools/dev-backend/.certs/ca.pem
# The development build pairs with the bundled development back end.
export SHELL_DESKHOST_PAIRING_SERVICE_ORIGIN ?= https://api.brisko.localhost:8443
# The device service a packaged station pairs codes with.
PRODUCTION_PAIRING_SERVICE_ORIGIN ?= https://api.brisko.com.br
WEB_RELEASE_DIST := $(CURDIR)/apps/shells/shell-deskhost/dist-release

.PHONY: run dev test deps web web-release samples certs host package test-host test-release test-package test-web test-e2e typecheck fuzz lint bench soak-outbox clean

## Sets everything up and starts the station against the bundled development back end.
run: deps host samples
	@scripts/run-station.sh "$(HOST_BIN)"

## The station with the shell from the web development server (port 3100, hot reload).
dev: deps host samples
	@scripts/run-station-dev.sh "$(HOST_BIN)"

## Builds the Debian package from the release configuration (src-deskhost/build-release/package/).
package: web-release
	@scripts/build-package.sh $(RELEASE_BUILD_DIR)

## Sets everything up and runs every test of both halves, end to end included.
test: deps host samples
	$(MAKE) --no-print-directory test-host test-release test-package test-web typecheck test-e2e fuzz

deps:
	@scripts/install-deps.sh

web: deps
	npm run build -w @varnoq/shell-deskhost

# The shell as a package carries it: production settings, in its own folder.
web-release: deps
	SHELL_DESKHOST_OUT_DIR=$(WEB_RELEASE_DIST) SHELL_DESKHOST_PAIRING_SERVICE_ORIGIN=$(PRODUCTION_PAIRING_SERVICE_ORIGIN) \
	  NODE_ENV=production npm run build -w @varnoq/shell-deskhost

certs:
	@bash tools/dev-backend/scripts/make-certs.sh

samples: deps
	npm run build:samples -w @varnoq/dev-backend

# The host embeds the web build and trusts the development CA, so both come first.
host: web certs
	cmake -S src-deskhost -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR)

# A build without tests (or a suite that lists none) is an error, not a pass.
test-host:
	cd $(BUILD_DIR) && ctest --output-on-failure --timeout 300 --no-tests=error

# The host built from the release configuration (src-deskhost/cmake/release.cmake,
# what a package is made of) in its own folder, checked for development leftovers.
test-release: web-release
	@scripts/check-release-build.sh $(RELEASE_BUILD_DIR)

# The package built in that folder, unpacked and checked: contents, lintian, and
# the unpacked binary started under Xvfb with a link handed over.
test-package: web-release
	@scripts/check-package.sh $(RELEASE_BUILD_DIR)

test-web:
	npx vitest run

typecheck:
	npx tsc -p tsconfig.json --noEmit

test-e2e:
	xvfb-run -a -s "-screen 0 1600x1000x24" npm test -w @varnoq/e2e

# Fuzzing that cannot run (no clang, a failed build) fails the target.
fuzz:
	@sh src-deskhost/fuzz/run.sh $(FUZZ_SECONDS)

lint:
	@scripts/lint.sh

bench: host samples
	@scripts/bench.sh

## The sync stream alone: changes/s into the station's SQLite against direct inserts, push-to-readable delay (SYNC_BENCH_CHANGES, SYNC_BENCH_SAMPLES).
.PHONY: bench-sync
bench-sync: host samples
	@bench/sync/run.sh

## Queues SOAK_WRITES writes through the outbox under seeded faults (kills, drops, 500s, hangs, 401s); outside `make test`.
soak-outbox: host samples
	cd e2e && SOAK_WRITES=$(SOAK_WRITES) SOAK_SEED=$(SOAK_SEED) xvfb-run -a -s "-screen 0 1600x1000x24" node --import tsx soak/outboxSoak.ts

## Pushes SYNC_SOAK_CHANGES changes through the sync stream under seeded drops, stalls and restarts (SOAK_SEED replays); outside `make test`.
SYNC_SOAK_CHANGES ?= 50000
.PHONY: soak-sync
soak-sync: host samples
	cd e2e && SYNC_SOAK_CHANGES=$(SYNC_SOAK_CHANGES) SOAK_SEED=$(SOAK_SEED) xvfb-run -a -s "-screen 0 1600x1000x24" node --import tsx soak/syncSoak.ts

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_BUILD_DIR) apps/shells/shell-deskhost/dist $(WEB_RELEASE_DIST)
