#!/usr/bin/env python3
"""Makes the airport maps of this folder (40 JPEG pictures and hk_airport.pdf); see ../documents/make_documents.py."""
import os
import subprocess
import sys

script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "documents", "make_documents.py")
sys.exit(subprocess.call([sys.executable, script, "--maps-only"]))
