# The README's commands. `make run` installs what is missing, builds and opens
# the bundled steel hall in the main window; `make calcula` calculates it in
# batch; `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

DEBIAN_PACKAGES = cmake ninja-build g++ clang qt6-base-dev libqt6opengl6-dev libgl-dev \
  zlib1g-dev libjpeg62-turbo-dev googletest libgtest-dev libgmock-dev libbenchmark-dev \
  libmspack-dev ccache xvfb xauth locales pandoc libreoffice-writer-nogui python3-ezdxf gdal-bin \
<<<<<<< HEAD
  hershey-fonts-data fonts-dejavu-core
=======
  hershey-fonts-data gcab
>>>>>>> i27

.PHONY: deps configure build run calcula test clean

deps:
	@missing=""; for p in $(DEBIAN_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Instalando:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi
	@# A comma-decimal locale, so that tests show that files never take the user's decimal mark.
	@locale -a 2>/dev/null | grep -qi '^es_ES.utf8$$' || { SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; $$SUDO localedef -i es_ES -f UTF-8 es_ES.UTF-8; }

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash examples/abre.sh $(BUILD)

calcula: build
	@bash examples/calcula.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

clean:
	rm -rf $(BUILD)
