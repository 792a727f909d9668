replace ALL a b -ci
repeat 2
# "ÿþ z"
