# The README's commands. `make run` installs what is missing, builds and opens
# the bundled steel hall in the main window; `make calcula` calculates it in
# batch; `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

DEBIAN_PACKAGES = cmake ninja-build g++ clang qt6-base-dev qt6-tools-dev libqt6svg6 libqt6opengl6-dev libgl-dev \
  zlib1g-dev libjpeg62-turbo-dev googletest libgtest-dev libgmock-dev libbenchmark-dev \
  libmspack-dev ccache xvfb xauth locales pandoc libreoffice-writer-nogui python3-ezdxf gdal-bin qt6-translations-l10n \
  hershey-fonts-data fonts-dejavu-core gcab librecad poppler-utils emf2svg libwmf-bin gsfonts \
  fonts-liberation2 qpdf tidy unrtf xdg-utils

.PHONY: deps configure build programas run calcula test sanitize fuzz clean install uninstall

# What `make run` and `make calcula` need: the programs and the data they
# read, not the tests and benchmarks (`make build` builds those as well).
PROGRAMAS ?= lignova2008 lignova ferriscadll8 palmetta vista_png tablas_programa datos_programa \
  tablas_carpeta_programa resumen_calculo disposicion_ejemplo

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

programas: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMAS)

# Without a display the window cannot open: said before anything is installed or built.
run:
	@bash examples/abre.sh --pantalla
	@$(MAKE) --no-print-directory programas
	@bash examples/abre.sh $(BUILD)

calcula: programas
	@bash examples/calcula.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The model and the engine's readers and data checks under AddressSanitizer
# and UBSan, in a build folder of their own: every unit test of what it builds.
# SAN_E2E=1 adds the engine with its library, the unit tests of every engine
# stage and of the drawing core, and the end-to-end runs on damaged files.
# Deliberate leaks only in .ci/lsan.supp, with their reason. A sanitizer
# finding exits 86, so that a run that must be refused (exit 1) cannot hide one.
SAN_BUILD ?= build-san
SAN_TARGETS = formato_kse_tests modelo_tests motor_shell_tests motor_trabajo_tests \
  motor_lectores_kse_tests motor_comun_tests
SAN_E2E ?=
SAN_E2E_TARGETS = lignova ferriscadll8 tablas_programa motor_e2e_tests \
  motor_arranque_tests motor_kse_tests motor_secciones_tests motor_listados_tests \
  motor_analisis_plano_tests motor_analisis_espacial_tests motor_estabilidad_tests \
  motor_comprobacion_ea95_tests motor_comprobacion_cte_tests motor_comprobacion_madera_tests \
  motor_comprobacion_espacial_tests motor_cimentaciones_tests motor_correas_tests \
  motor_vigacarril_tests motor_cargas_edificio_tests motor_contorno_tests geometria_tests \
  cad_geometria_tests cad_tablas_tests cad_entidades_tests cad_fuentes_tests
SAN_E2E_TESTS = ^(EntradaDanadaE2E|UnCalculoALaVez)\.
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:exitcode=86 UBSAN_OPTIONS=print_stacktrace=1:exitcode=86 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp:print_suppressions=0

# Without SAN_E2E the shared library (FerriscaDLL8, a Qt library) is not built,
# and the spatial second-order dispatcher's tests store the current frame
# through it.
SAN_SIN_BIBLIOTECA = $(if $(SAN_E2E),^$$,^SegundoOrden\.)
# Tests of programs this build does not make (the manuals' generator).
SAN_FUERA = ^manuales_pdf$$

sanitize: deps
	@[ -f $(SAN_BUILD)/build.ninja ] || cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLIGNOVA_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS) --target $(SAN_TARGETS) $(if $(SAN_E2E),$(SAN_E2E_TARGETS))
	cd $(SAN_BUILD) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS) -L unit -E '$(SAN_SIN_BIBLIOTECA)|$(SAN_FUERA)' $(CTEST_ARGS)
	$(if $(SAN_E2E),cd $(SAN_BUILD) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS) -R '$(SAN_E2E_TESTS)' $(CTEST_ARGS))

# Fuzz targets (clang and libFuzzer, a build folder of their own), each run
# for FUZZ_SECONDS from the seeds in the fuzz/semillas folder of its subsystem
# (the structure readers from examples/); a crash stops with its input.
FUZZ_BUILD ?= build-fuzz
FUZZ_TARGETS = fuzz_lee_kse fuzz_lectores_kse fuzz_materiales fuzz_tablas_perfiles \
  fuzz_lee_dibujo fuzz_importa_bmp fuzz_importa_pcx fuzz_importa_plt \
  fuzz_lee_rfi fuzz_configuracion_cfg fuzz_listado_sim
FUZZ_SECONDS ?= 10
# The structure readers start from the examples and from damaged structures:
# every kind of damage that a refusal names (a load on a case not defined, a
# number past the range, a byte no text has, a value of many kilobytes …).
FUZZ_DANADAS = model/fuzz/semillas/estructuras_danadas

# Built from a copy of the tree in code page 1252 (clang has no CP1252 charset
# but keeps the bytes of a literal): the literals are then the product's.
FUZZ_FUENTES ?= $(FUZZ_BUILD)-fuentes

fuzz: deps
	python3 cmake/FuentesCP1252.py . $(FUZZ_FUENTES)
	@if [ -f $(FUZZ_BUILD)/CMakeCache.txt ] && ! grep -qx 'CMAKE_HOME_DIRECTORY:INTERNAL=$(abspath $(FUZZ_FUENTES))' $(FUZZ_BUILD)/CMakeCache.txt; then \
	  rm -rf $(FUZZ_BUILD)/CMakeCache.txt $(FUZZ_BUILD)/CMakeFiles $(FUZZ_BUILD)/build.ninja; fi
	@[ -f $(FUZZ_BUILD)/build.ninja ] || CC=clang CXX=clang++ cmake -S $(FUZZ_FUENTES) -B $(FUZZ_BUILD) -G Ninja -DLIGNOVA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	  semillas=examples; \
	  case $$t in fuzz_lee_kse|fuzz_lectores_kse) semillas="examples $(FUZZ_DANADAS)";; esac; \
	  for d in engine/shell engine/kse model tools cad/core drawings/schematic; do \
	    [ -d $$d/fuzz/semillas/$$t ] && semillas=$$d/fuzz/semillas/$$t; done; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t && \
	  $(FUZZ_BUILD)/bin/$$t -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(FUZZ_BUILD)/ \
	    $(FUZZ_BUILD)/corpus/$$t $$semillas || exit 1; \
	done

# `make install PREFIX=/opt/lignova` builds what an installation holds and
# installs it; `make uninstall PREFIX=…` removes exactly that again.
PREFIX ?= /usr/local
INSTALADOS = lignova lignova2008 quillarw palmetta ferriscadll8 ferriscadll8_ventanas tamberlin \
  componentes_abi tablas_programa datos_programa cabinet_tablas

# The programs and libraries go in without their debugging information.
install: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(INSTALADOS)
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

uninstall:
	$(PREFIX)/lib/lignova/desinstala

clean:
	rm -rf $(BUILD)
