file(READ ${IN} content)
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\nextern const char* const ${SYMBOL};\nconst char* const ${SYMBOL} = R\"embedded_text(${content})embedded_text\";\n")
