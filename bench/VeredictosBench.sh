# Sourced by the bench scripts: their arithmetic and their verdicts. Every
# number they read (awk, sort -g, the benches' own output) and print (awk,
# printf) is in the C locale: in a user's locale such as es_ES awk prints
# decimal commas, which a later awk then compares as text, and every verdict
# on them came out wrong. The texts are bytes either way.
export LC_ALL=C

# "sí" when `valor op objetivo` holds between the two numbers, else "NO"; a
# figure that is no finite number (empty, nan, inf, a decimal comma) never
# meets its target.
veredicto() {  # <valor> <op: < <= == >= >> <objetivo>
    if awk -v v="$1" -v op="$2" -v o="$3" '
        function numero(x) { return x ~ /^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$/ }
        BEGIN {
            if (!numero(v) || !numero(o)) exit 1
            v += 0; o += 0
            if (op == "<") exit !(v < o)
            if (op == "<=") exit !(v <= o)
            if (op == "==") exit !(v == o)
            if (op == ">=") exit !(v >= o)
            if (op == ">") exit !(v > o)
            exit 1
        }'; then echo "sí"; else echo "NO"; fi
}

# a ÷ b with two decimals; "-" when b is not a positive number (no figure, so
# the verdict on it is "NO").
cociente() {  # <a> <b>
    awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 > 0 && a "" != "") printf "%.2f\n", a / b; else print "-" }'
}

# "0.62 s, 0.29 s u+s, 88.1 MB, 31.2 MB escr." of a run's line
# "wall user system kB written ...".
resumen() {  # <línea>
    awk '{ printf "%.2f s, %.2f s u+s, %.1f MB, %.1f MB escr.\n", $1, $2 + $3, $4 / 1024, $5 / 1048576 }' <<<"$1"
}
