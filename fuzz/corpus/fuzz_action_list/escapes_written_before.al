replace 1 "find . -exec rm {} \;\necho done"
replacelines 1 C:\dir\\~\nnext
replace 1 a\\;\r\\~\~\nb
replacelines 1 "a b\\;\n" x
