/*
 * Holds the fixed answers to --help and --version and writes them out, turning a write that fails
 * into exit status 2. The build must define QUELMAR_VERSION, or compilation stops.
 */
#include "app/CommandLineHelp.h"

#ifndef QUELMAR_VERSION
#error "QUELMAR_VERSION is set by the build from the project's version"
#endif

// Returns a pointer to a string literal, which lives as long as the program, so callers never free
// it.
const char* usageText() {
    // The adjacent literals join into one string at compile time. The options, the default of 600
    // seconds and the exit statuses listed here describe what parseCommandLine and the shutdown
    // thread do, and parseCommandLine's refusals send the user to this text with "véase
    // contabiliza-contado --help". A change to either side needs the same change here.
    return "Uso: contabiliza-contado [OPCIONES] [SERVIDOR USUARIO CLAVE COMPAÑÍA]\n"
           "     contabiliza-contado --help | --version\n"
           "\n"
           "Contabiliza las ventas diarias de contado de un punto de venta en la base de\n"
           "datos de una compañía. Sin argumentos abre la ventana; con los cuatro\n"
           "argumentos contabiliza el día de hoy (u otro, con --fecha) sin preguntar nada\n"
           "y termina (ejecución desatendida, la de un programador de tareas).\n"
           "\n"
           "Argumentos:\n"
           "  SERVIDOR  una línea de SERVIDORES.cfg: la carpeta de las empresas en este\n"
           "            equipo, o servidor:/carpeta en un servidor Firebird\n"
           "  USUARIO   el usuario de la base de datos\n"
           "  CLAVE     su clave; \"-\" la lee de la primera línea de la entrada estándar\n"
           "            (sin el fin de línea; una línea vacía o ausente es una clave vacía).\n"
           "            Una clave dada aquí se borra de la lista de argumentos del proceso\n"
           "            en cuanto se lee\n"
           "  COMPAÑÍA  el código de la compañía; su base de datos es\n"
           "            SERVIDOR/datos/COMPAÑÍA/quelmar.fdb. No puede tener / ni \\ ni\n"
           "            ser . o ..\n"
           "\n"
           "Opciones, antes de los cuatro argumentos (las tres primeras solo con ellos):\n"
           "  --simular           hace todo lo de la ejecución en una sola transacción que\n"
           "                      se deshace al final: escribe las mismas filas y termina\n"
           "                      con el mismo estado que la ejecución real, y nada queda\n"
           "                      guardado (solo los generadores pueden haber avanzado)\n"
           "  --fecha FECHA       contabiliza ese día en vez de hoy, con los ajustes que lo\n"
           "                      cubren: AAAA-MM-DD, hoy o ayer\n"
           "  --tiempo-maximo SEGUNDOS\n"
           "                      la ejecución termina por sí sola pasado ese tiempo, con el\n"
           "                      estado 2 (600 segundos si no se da)\n"
           "  -h, --help          muestra esta ayuda y termina\n"
           "  --version           muestra el nombre y la versión del programa y termina\n"
           "\n"
           "Salida estándar:\n"
           "  Las filas que devolvió la contabilización, una por comprobante, tras una\n"
           "  línea con los nombres de sus columnas (FECHA PREFIJO TIPO NUMERO FACTURAS\n"
           "  TOTAL EFECTIVO TARJETA), separadas por tabuladores: fechas AAAA-MM-DD,\n"
           "  importes con punto y todos sus decimales, nulos vacíos. Nada si no devolvió\n"
           "  ninguna. Los mensajes van a la salida de errores.\n"
           "\n"
           "Estado de salida:\n"
           "  0  la contabilización devolvió filas (o la ventana se cerró sin contabilizar)\n"
           "  1  la contabilización no devolvió ninguna fila\n"
           "     (\"No se pudo contabilizar las facturas.\")\n"
           "  2  la ejecución se detuvo antes del resultado de la contabilización:\n"
           "     opciones o argumentos no válidos, un servidor que no está en la lista,\n"
           "     usuario o clave vacíos, una conexión fallida o rechazada, un bloqueo de\n"
           "     más de 30 s, un servidor que no responde en 30 s, el tiempo máximo, o una\n"
           "     señal SIGTERM, SIGINT o SIGHUP\n"
           "  3  la contabilización devolvió filas, pero antes falló el guardado de los\n"
           "     ajustes del día\n"
           "\n"
           "Archivos:\n"
           "  Tandeo/QuelmarERP2026.conf  en la primera carpeta de XDG_CONFIG_DIRS\n"
           "                (/etc/xdg si no está definida); su valor Directorio es la\n"
           "                carpeta de instalación de la suite, y CifradoOpcional=true\n"
           "                deja conectar a un servidor sin cifrado ni inicio de sesión\n"
           "                Srp. Lo escribe el instalador de la suite, nunca este programa\n"
           "  SERVIDORES.cfg  en la carpeta de instalación: los servidores, uno por línea\n"
           "  ERRORES.TXT     en la carpeta de instalación: el registro de errores\n"
           "\n"
           "Sin pantalla (ni DISPLAY ni WAYLAND_DISPLAY) cada mensaje se escribe en la\n"
           "salida de errores como una línea. Véase contabiliza-contado(1).\n";
}

const char* versionLine() {
    // QUELMAR_VERSION has to expand to a string literal, since it is joined at compile time to the
    // literals around it; the resulting line ends with a line break.
    return "contabiliza-contado " QUELMAR_VERSION "\n";
}

// Both answers already end in a line break, and fputs adds none of its own.
int printAnswer(const char* text, std::FILE* out) {
    // A failed fputs sets the stream's error indicator, which the test below reads, and any text
    // still buffered is pushed out by fflush. For example, with standard output closed, fflush
    // fails and the status returned is 2.
    std::fputs(text, out);
    // A closed or full standard output must not pass for a printed answer.
    return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 2;
}
